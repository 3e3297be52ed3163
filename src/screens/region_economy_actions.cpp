#include "screens/region_economy_actions.h"

#include <algorithm>
#include <mutex>

#include "gui/gui_object.h"
#include "regions/region_values.h"
#include "screens/game_interface.h"
#include "screens/posted_commands.h"
#include "world/command_codes.h"
#include "world/region.h"
#include "world/world.h"

namespace {

namespace code = command_code;

// Budget and social lines move by a hundredth, by a tenth with Shift; the spending levels by 0.02.
constexpr float kLineStep = 0.01f;
constexpr float kShiftLineStep = 0.1f;
constexpr float kLevelStep = 0.02f;
constexpr float kHighestLevel = 2.0f;
constexpr float kHighestSpendingAverage = 1.0f;
constexpr float kHighestResearchLevel = 1.0f;
// Research level 2 (the one that also sets level 0) may reach the spending levels' top.
constexpr int kWideResearchLevel = 2;
constexpr int kResearchLevels = 3;
constexpr int kRelationCostLevels = 4;
// A control choice steps the control byte by this much.
constexpr int32_t kControlStep = 25;
// Department pages of the flag-word action: bound number = page x 100 + bit.
constexpr int32_t kPageBitsPerPage = 100;
constexpr int32_t kPages = 6;

bool Checked(ActionContext& c) { return Cobjects::IsChecked(&c.object); }
float LineStep(const ActionContext& c) { return c.shiftDown ? kShiftLineStep : kLineStep; }

// The bound region (the local one when the screen binds none), read under its working-copy lock.
template <typename Read>
auto WorkingValue(ActionContext& c, Read read) {
  CRegion* region = c.boundRegion != nullptr ? c.boundRegion : c.world.localRegion;
  std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
  return read(*region, region->State(false));
}

bool HasRegion(const ActionContext& c) { return c.boundRegion != nullptr || c.world.localRegion != nullptr; }

// The local region's totals follow the changed working copy at once, for the screens.
void RecomputeTotals(ActionContext& c) {
  if (CRegion* local = c.world.localRegion) local->ComputeEconomyTotals(c.world, false);
}

void PostLevel(ActionContext& c, uint32_t commandCode, int32_t line, float value) {
  PostLocalCommand(c.world, commandCode, {.a1 = line, .a2 = FloatArgument(value)});
}

bool InLines(int32_t k, int32_t count) { return k >= 0 && k < count; }

// 2026 / 2027: budget rate k up to its line's full rate, or down to 0.
template <int Sign>
void BudgetRate(ActionContext& c) {
  const int32_t k = c.boundNumber;
  if (!HasRegion(c) || !InLines(k, kBudgetRateCount)) return;
  const float rate = WorkingValue(c, [&](const CRegion&, const RegionState& s) { return s.budgetRates[k]; });
  const float value = Sign > 0 ? std::min(rate + LineStep(c), kDefaultBudgetRates[static_cast<size_t>(k)])
                               : std::max(rate - LineStep(c), 0.0f);
  PostLevel(c, code::kSetBudgetRate, k, value);
  RecomputeTotals(c);
}

// 2028 / 2029: every budget rate scaled toward the new spending average.
template <int Sign>
void AllBudgetRates(ActionContext& c) {
  if (!HasRegion(c) || c.world.localRegion == nullptr) return;
  const float average =
      WorkingValue(c, [](const CRegion& r, const RegionState&) { return r.GetSpendingAverage(false); });
  const float factor =
      Sign > 0 ? std::min(average + LineStep(c), kHighestSpendingAverage) : std::max(average - LineStep(c), 0.0f);
  c.world.localRegion->IssueBudgetRateCommands(c.world, factor);
  RecomputeTotals(c);
}

// 2030 / 2031: social spending level k within 0..2.
template <int Sign>
void SocialLevel(ActionContext& c) {
  const int32_t k = c.boundNumber;
  if (!HasRegion(c) || !InLines(k, kBudgetRateCount)) return;
  const float level = WorkingValue(c, [&](const CRegion&, const RegionState& s) { return s.socialSpending[k]; });
  const float value = Sign > 0 ? std::min(level + LineStep(c), kHighestLevel) : std::max(level - LineStep(c), 0.0f);
  PostLevel(c, code::kSetSocialSpending, k, value);
  RecomputeTotals(c);
}

// 2032 / 2033: every social level scaled toward the new average.
template <int Sign>
void AllSocialLevels(ActionContext& c) {
  if (!HasRegion(c) || c.world.localRegion == nullptr) return;
  const float average =
      WorkingValue(c, [](const CRegion& r, const RegionState&) { return r.GetAverageTaxRate(false); });
  const float factor =
      Sign > 0 ? std::min(average + LineStep(c), kHighestLevel) : std::max(average - LineStep(c), 0.0f);
  c.world.localRegion->IssueSocialSpendingCommands(c.world, factor);
  RecomputeTotals(c);
}

// 2085 / 2086: research level k; level 2 reaches 2.0, the others 1.0.
template <int Sign>
void ResearchLevel(ActionContext& c) {
  const int32_t k = c.boundNumber;
  if (!HasRegion(c) || !InLines(k, kResearchLevels)) return;
  const float level = WorkingValue(c, [&](const CRegion&, const RegionState& s) { return s.researchLevels[k]; });
  const float top = k == kWideResearchLevel ? kHighestLevel : kHighestResearchLevel;
  const float value = Sign > 0 ? std::min(level + kLevelStep, top) : std::max(level - kLevelStep, 0.0f);
  PostLevel(c, code::kSetResearchLevel, k, value);
}

// 2091 / 2093: the military salary or operations level: bound number 0 lowers, any other raises.
template <float RegionState::*Level, uint32_t Code>
void MilitaryLevel(ActionContext& c) {
  if (!HasRegion(c)) return;
  const float level = WorkingValue(c, [](const CRegion&, const RegionState& s) { return s.*Level; });
  const float moved = c.boundNumber != 0 ? level + kLevelStep : level - kLevelStep;
  PostLocalCommand(c.world, Code, {.a1 = FloatArgument(std::clamp(moved, 0.0f, kHighestLevel))});
}

// 2361 / 2362: relation cost level k within 0..2.
template <int Sign>
void RelationCostLevel(ActionContext& c) {
  const int32_t k = c.boundNumber;
  if (!HasRegion(c) || !InLines(k, kRelationCostLevels)) return;
  const float level = WorkingValue(c, [&](const CRegion&, const RegionState& s) { return s.relationCostLevels[k]; });
  const float value = Sign > 0 ? std::min(level + kLevelStep, kHighestLevel) : std::max(level - kLevelStep, 0.0f);
  PostLevel(c, code::kSetRelationCostLevel, k, value);
}

// 2080: bit (bound number mod 100) of the bound region's page word (bound number / 100) follows
// the check box; the command is the bound region's.
void PageFlagBit(ActionContext& c) {
  const int32_t page = c.boundNumber / kPageBitsPerPage, bit = c.boundNumber % kPageBitsPerPage;
  if (!HasRegion(c) || !InLines(page, kPages) || !InLines(bit, 32)) return;
  uint32_t word = WorkingValue(c, [&](const CRegion&, const RegionState& s) { return s.settingRows[page].orders; });
  word = Checked(c) ? word | (1u << bit) : word & ~(1u << bit);
  CRegion* region = c.boundRegion != nullptr ? c.boundRegion : c.world.localRegion;
  PostRegionCommand(c.world, region->regionNumber, code::kSetCabinetWord12,
                    {.a1 = page, .a2 = static_cast<int32_t>(word)});
}

// 139 / 914: the defence level (from the bound number, or the object's value); the local region's
// military cost scale and totals follow at once.
void DefenceLevel(ActionContext& c, int32_t level) {
  PostLocalCommand(c.world, code::kSetDefcon, {.a1 = level});
  if (CRegion* local = c.world.localRegion) {
    local->UpdateMilitaryCostScale(false);
    local->ComputeEconomyTotals(c.world, false);
  }
}
void DefenceLevelFromNumber(ActionContext& c) { DefenceLevel(c, c.boundNumber); }
void DefenceLevelFromValue(ActionContext& c) { DefenceLevel(c, c.object.GetValue()); }

// 922: control byte obUdef takes the value in steps of 25.
void ControlByte(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetControlByte, {.a1 = c.object.udef, .a2 = c.object.GetValue() * kControlStep});
}

// 281: automation switch obUdef; 337: the product row's third flag.
void Automation(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetAutomation, {.a1 = c.object.udef, .a2 = Checked(c) ? 1 : 0});
}
void ProductFlag(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetProductFlag4, {.a1 = c.slotValue.NumberOr(0), .a2 = Checked(c) ? 1 : 0});
}

constexpr BodyEntry kRegionEconomyBodies[] = {
    {2026, BudgetRate<1>},
    {2027, BudgetRate<-1>},
    {2028, AllBudgetRates<1>},
    {2029, AllBudgetRates<-1>},
    {2030, SocialLevel<1>},
    {2031, SocialLevel<-1>},
    {2032, AllSocialLevels<1>},
    {2033, AllSocialLevels<-1>},
    {2085, ResearchLevel<1>},
    {2086, ResearchLevel<-1>},
    {2091, MilitaryLevel<&RegionState::milSpendSalary, code::kSetMilSpendSalary>},
    {2093, MilitaryLevel<&RegionState::milSpendMaint, code::kSetMilSpendMaint>},
    {2361, RelationCostLevel<1>},
    {2362, RelationCostLevel<-1>},
    {2080, PageFlagBit},
    {139, DefenceLevelFromNumber},
    {914, DefenceLevelFromValue},
    {922, ControlByte},
    {281, Automation},
    {337, ProductFlag},
};

}  // namespace

std::span<const BodyEntry> RegionEconomyActions() { return kRegionEconomyBodies; }
