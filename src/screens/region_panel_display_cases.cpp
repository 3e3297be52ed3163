// 1308: shown while the bound region is not the one the bound number names. 1742: the bound
// region's reference population in people. 1661, 1731: shown while the technology or unit type of
// the bound number cannot be started by the bound region. 1639, 1640: the public opinion word of
// value column 0 or 1 of the technology of the bound number; 1801, 1802: the same of the bound
// item entry. 1749: checked while the bound region's first department (working copy) has the option
// bit the bound number names. 1330: the word of the defence condition the bound number names, or
// the word for "not possible" for one that war or peace rules out (above 3 at peace, below 2 at war).
// 1656, 1657: checked while the policy row toward the region of the bound number answers incidents
// by war (bit 31) or has bit 19 set. 1868, 1870: the flow of the selected product in the bound
// region's product row of the bound number (its column 33 + the product), per year or per day as the
// interface shows values; 1870 and the product names 1869, 1871 are checked while that row's output
// falls short. The product rows change with each tick: read under the simulation lock.
// 1380: the intelligence mark, hidden while a unit is hovered; by "obUdef": 0 shown while the bound
// region has no intelligence units in service, 2 and 3 hidden, any other shown.
#include "screens/region_panel_display_cases.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <type_traits>

#include "screens/display_case_helpers.h"
#include "screens/working_copy_read.h"
#include "sim/ai_design_queue.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/world.h"

namespace {

constexpr float kPeoplePerPopulationUnit = 1000000.0f;
constexpr int kHighestOpinionWord = 4;
constexpr int32_t kHighestPeaceDefcon = 3;
constexpr int32_t kLowestWarDefcon = 2;
constexpr int kNotPossibleWord = 20;  // "localwords"
constexpr int kFirstFlowColumn = 33;
constexpr uint32_t kOutputShort = 0x2;
constexpr float kDaysPerYear = 365.0f;
constexpr int32_t kProductRows = std::extent_v<decltype(RegionRecord::productRows)>;
constexpr int32_t kPolicyRows = std::extent_v<decltype(RegionState::policyRows)>;

void OtherRegionOnly(DisplayCall& call) {
  call.KeepText();
  const CRegion* region = call.sources.region;
  call.visible = (region != nullptr ? static_cast<int32_t>(region->regionNumber) : 0) != BoundNumber(call);
}

void Population(DisplayCall& call) {
  if (call.sources.region != nullptr) call.HandFloat(call.sources.region->refPopulation * kPeoplePerPopulationUnit);
}

template <int Kind>
void ItemNotStartable(DisplayCall& call) {
  call.KeepText();
  const CRegion* region = call.sources.region;
  // The regions' known technologies grow as the simulation runs: read under its lock.
  std::lock_guard<std::recursive_mutex> hold(call.context.world.Lock(WorldLock::kSimulation));
  call.visible = region == nullptr || !region->CanStartItem(call.context.world, Kind, BoundNumber(call));
}

// A value of -1..1 as one of the five opinion words: (v + 1) x 2.5 to the nearest (halves to even).
void ShowOpinion(DisplayCall& call, float value) {
  const long word = std::lrint((value + 1.0f) * 2.5f);
  call.HandText(LocalizedEntry(LocalTexts().publicopinion, std::clamp(word, 0L, long{kHighestOpinionWord})));
}

template <int Column>
void TechnologyOpinion(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  const float value = region != nullptr ? region->GetTechResearchValue(call.context.world, item_kind::kTechnology,
                                                                       BoundNumber(call), Column)
                                        : 0.0f;
  ShowOpinion(call, value);
}

template <int Column>
void ItemOpinion(DisplayCall& call) {
  const CResearchList* entry = call.sources.itemEntry;
  const CRegion* region = call.sources.region;
  float value = 0.0f;
  if (entry != nullptr && region != nullptr)
    value = region->GetTechResearchValue(call.context.world, entry->rec.kind, static_cast<int>(entry->rec.itemIndex),
                                         Column);
  ShowOpinion(call, value);
}

void DepartmentOption(DisplayCall& call) {
  call.KeepText();
  const int32_t bit = BoundNumber(call);
  const CRegion* region = call.sources.region;
  call.checked = region != nullptr && bit >= 0 && bit < 32 && HasStateFlag(*region, false, 0, 1u << bit);
}

void DefenceCondition(DisplayCall& call) {
  const int32_t level = BoundNumber(call);
  const CRegion* region = call.sources.region;
  const bool atWar = region != nullptr && ReadWorkingCopy(*region, [](const RegionState& s) { return s.warSet.Any(); });
  const bool ruledOut = atWar ? level < kLowestWarDefcon : level > kHighestPeaceDefcon;
  call.HandText(ruledOut ? LocalizedEntry(LocalTexts().localwords, kNotPossibleWord)
                         : LocalizedEntry(LocalTexts().defcons, level));
}

template <uint32_t Bit>
void PolicyRowFlag(DisplayCall& call) {
  call.KeepText();
  const int32_t other = BoundNumber(call);
  const CRegion* region = call.sources.region;
  call.checked = false;
  if (region == nullptr || other < 0 || other >= kPolicyRows) return;
  call.checked = ReadWorkingCopy(
      *region, [&](const RegionState& s) { return (s.policyRows[static_cast<size_t>(other)].mask & Bit) != 0; });
}

// Runs `read(row)` on the bound region's product row of the bound number under the simulation lock;
// not at all for a row outside the table.
template <typename Read>
void ReadProductRow(DisplayCall& call, Read read) {
  const int32_t product = BoundNumber(call);
  const CRegion* region = call.sources.region;
  if (region == nullptr || product < 0 || product >= kProductRows) return;
  std::lock_guard<std::recursive_mutex> hold(call.context.world.Lock(WorldLock::kSimulation));
  read(region->productRows[product]);
}

template <bool WithShortfall>
void ProductFlow(DisplayCall& call) {
  const int column = kFirstFlowColumn + std::clamp(call.context.ui.selectedProduct, 0, kProductCount - 1);
  ReadProductRow(call, [&](const RegionProductRow& row) {
    call.HandFloat(row.word[column] * kDaysPerYear / call.context.ui.displayMultiplier);
    if (WithShortfall) call.checked = (row.flags & kOutputShort) != 0;
  });
}

template <auto List>
void ProductName(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().*List, BoundNumber(call)));
  call.checked = false;
  ReadProductRow(call, [&](const RegionProductRow& row) { call.checked = (row.flags & kOutputShort) != 0; });
}

void IntelligenceMark(DisplayCall& call) {
  call.KeepText();
  const CRegion* region = call.sources.region;
  switch (call.object.udef) {
    case 0:
      call.visible = region != nullptr && region->intelligenceUnits == 0;
      break;
    case 2:
    case 3:
      call.visible = false;
      break;
    default:
      call.visible = true;
      break;
  }
  if (call.context.ui.hoveredUnit != nullptr) call.visible = false;
}

constexpr CaseEntry kCases[] = {
    {1308, OtherRegionOnly},
    {1330, DefenceCondition},
    {1380, IntelligenceMark},
    {1639, TechnologyOpinion<0>},
    {1640, TechnologyOpinion<1>},
    {1656, PolicyRowFlag<0x80000000u>},
    {1657, PolicyRowFlag<0x80000u>},
    {1661, ItemNotStartable<item_kind::kTechnology>},
    {1731, ItemNotStartable<item_kind::kUnitType>},
    {1742, Population},
    {1749, DepartmentOption},
    {1801, ItemOpinion<0>},
    {1802, ItemOpinion<1>},
    {1868, ProductFlow<false>},
    {1869, ProductName<&LocalizedTexts::productsl>},
    {1870, ProductFlow<true>},
    {1871, ProductName<&LocalizedTexts::produnitss>},
};

}  // namespace

std::span<const CaseEntry> RegionPanelDisplayCases() { return kCases; }
