// 1308: shown while the bound region is not the one the bound number names. 1742: the bound
// region's reference population in people. 1661, 1731: shown while the technology or unit type of
// the bound number cannot be started by the bound region. 1639, 1640: the public opinion word of
// value column 0 or 1 of the technology of the bound number; 1801, 1802: the same of the bound
// item entry. 1749: checked while the bound region's first department (working copy) has the option
// bit the bound number names.
#include "screens/region_panel_display_cases.h"

#include <algorithm>
#include <cmath>

#include "screens/display_case_helpers.h"
#include "sim/ai_design_queue.h"
#include "world/region.h"
#include "world/research_list.h"

namespace {

constexpr float kPeoplePerPopulationUnit = 1000000.0f;
constexpr int kHighestOpinionWord = 4;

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

constexpr CaseEntry kCases[] = {
    {1308, OtherRegionOnly},
    {1639, TechnologyOpinion<0>},
    {1640, TechnologyOpinion<1>},
    {1661, ItemNotStartable<item_kind::kTechnology>},
    {1731, ItemNotStartable<item_kind::kUnitType>},
    {1742, Population},
    {1749, DepartmentOption},
    {1801, ItemOpinion<0>},
    {1802, ItemOpinion<1>},
};

}  // namespace

std::span<const CaseEntry> RegionPanelDisplayCases() { return kCases; }
