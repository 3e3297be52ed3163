#include "screens/region_economy_actions.h"

#include <algorithm>

#include "gui/gui_object.h"
#include "regions/region_values.h"
#include "screens/game_interface.h"
#include "screens/posted_commands.h"
#include "screens/working_copy_read.h"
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
constexpr size_t kResearchLevels = 3;
constexpr size_t kRelationCostLevels = 4;
// A control choice steps the control byte by this much.
constexpr int32_t kControlStep = 25;
// Department pages of the flag-word action: bound number = page x 100 + bit.
constexpr int32_t kPageBitsPerPage = 100;
constexpr int32_t kPages = 6;

float LineStep(const ActionContext& c) { return c.shiftDown ? kShiftLineStep : kLineStep; }

// The bound region's working copy (the local region's when the screen binds none).
template <typename Read>
auto WorkingValue(ActionContext& c, Read read) {
  const CRegion& region = c.boundRegion != nullptr ? *c.boundRegion : *c.world.localRegion;
  return ReadWorkingCopy(region, [&](const RegionState& s) { return read(region, s); });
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

// The tops of the lines: a budget rate's full rate, a spending level's 2, research level 2's 2 and
// the other research levels' 1.
float FullRate(int32_t k) { return kDefaultBudgetRates[static_cast<size_t>(k)]; }
float HighestLevel(int32_t) { return kHighestLevel; }
float ResearchTop(int32_t k) { return k == kWideResearchLevel ? kHighestLevel : kHighestResearchLevel; }
float LevelStep(const ActionContext&) { return kLevelStep; }

// Line k (the bound number) of a level array steps up to the line's top or down to 0, and the
// command sets it; the budget and social lines also recompute the local region's totals.
template <size_t N, float (RegionState::*Lines)[N], uint32_t Code, float (*Top)(int32_t),
          float (*Step)(const ActionContext&), int Sign>
void StepLine(ActionContext& c) {
  const int32_t k = c.boundNumber;
  if (!HasRegion(c) || !InLines(k, static_cast<int32_t>(N))) return;
  const float level = WorkingValue(c, [&](const CRegion&, const RegionState& s) { return (s.*Lines)[k]; });
  const float value = Sign > 0 ? std::min(level + Step(c), Top(k)) : std::max(level - Step(c), 0.0f);
  PostLevel(c, Code, k, value);
  if constexpr (Step == LineStep) RecomputeTotals(c);
}

// 2028 / 2029 and 2032 / 2033: every budget rate (or social level) scaled toward the new average.
template <float (CRegion::*Average)(bool) const, void (CRegion::*Issue)(CWorld&, float), const float& Top, int Sign>
void StepAllLines(ActionContext& c) {
  if (!HasRegion(c) || c.world.localRegion == nullptr) return;
  const float average = WorkingValue(c, [](const CRegion& r, const RegionState&) { return (r.*Average)(false); });
  const float factor = Sign > 0 ? std::min(average + LineStep(c), Top) : std::max(average - LineStep(c), 0.0f);
  (c.world.localRegion->*Issue)(c.world, factor);
  RecomputeTotals(c);
}

template <int Sign>
constexpr ActionBody kBudgetRate =
    StepLine<kBudgetRateCount, &RegionState::budgetRates, code::kSetBudgetRate, FullRate, LineStep, Sign>;
template <int Sign>
constexpr ActionBody kSocialLevel =
    StepLine<kBudgetRateCount, &RegionState::socialSpending, code::kSetSocialSpending, HighestLevel, LineStep, Sign>;
template <int Sign>
constexpr ActionBody kResearchLevel =
    StepLine<kResearchLevels, &RegionState::researchLevels, code::kSetResearchLevel, ResearchTop, LevelStep, Sign>;
template <int Sign>
constexpr ActionBody kRelationCostLevel = StepLine<kRelationCostLevels, &RegionState::relationCostLevels,
                                                   code::kSetRelationCostLevel, HighestLevel, LevelStep, Sign>;
template <int Sign>
constexpr ActionBody kAllBudgetRates =
    StepAllLines<&CRegion::GetSpendingAverage, &CRegion::IssueBudgetRateCommands, kHighestSpendingAverage, Sign>;
template <int Sign>
constexpr ActionBody kAllSocialLevels =
    StepAllLines<&CRegion::GetAverageTaxRate, &CRegion::IssueSocialSpendingCommands, kHighestLevel, Sign>;

// 2091 / 2093: the military salary or operations level: bound number 0 lowers, any other raises.
template <float RegionState::*Level, uint32_t Code>
void MilitaryLevel(ActionContext& c) {
  if (!HasRegion(c)) return;
  const float level = WorkingValue(c, [](const CRegion&, const RegionState& s) { return s.*Level; });
  const float moved = c.boundNumber != 0 ? level + kLevelStep : level - kLevelStep;
  PostLocalCommand(c.world, Code, {.a1 = FloatArgument(std::clamp(moved, 0.0f, kHighestLevel))});
}

// 2080: bit (bound number mod 100) of the bound region's page word (bound number / 100) follows
// the check box; the command is the bound region's.
void PageFlagBit(ActionContext& c) {
  const int32_t page = c.boundNumber / kPageBitsPerPage, bit = c.boundNumber % kPageBitsPerPage;
  if (!HasRegion(c) || !InLines(page, kPages) || !InLines(bit, 32)) return;
  uint32_t word = WorkingValue(c, [&](const CRegion&, const RegionState& s) { return s.settingRows[page].orders; });
  word = c.Checked() ? word | (1u << bit) : word & ~(1u << bit);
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
  PostLocalCommand(c.world, code::kSetAutomation, {.a1 = c.object.udef, .a2 = c.Checked() ? 1 : 0});
}
void ProductFlag(ActionContext& c) {
  PostLocalCommand(c.world, code::kSetProductFlag4, {.a1 = c.slotValue.NumberOr(0), .a2 = c.Checked() ? 1 : 0});
}

constexpr BodyEntry kRegionEconomyBodies[] = {
    {2026, kBudgetRate<1>},
    {2027, kBudgetRate<-1>},
    {2028, kAllBudgetRates<1>},
    {2029, kAllBudgetRates<-1>},
    {2030, kSocialLevel<1>},
    {2031, kSocialLevel<-1>},
    {2032, kAllSocialLevels<1>},
    {2033, kAllSocialLevels<-1>},
    {2085, kResearchLevel<1>},
    {2086, kResearchLevel<-1>},
    {2091, MilitaryLevel<&RegionState::milSpendSalary, code::kSetMilSpendSalary>},
    {2093, MilitaryLevel<&RegionState::milSpendMaint, code::kSetMilSpendMaint>},
    {2361, kRelationCostLevel<1>},
    {2362, kRelationCostLevel<-1>},
    {2080, PageFlagBit},
    {139, DefenceLevelFromNumber},
    {914, DefenceLevelFromValue},
    {922, ControlByte},
    {281, Automation},
    {337, ProductFlag},
};

}  // namespace

std::span<const BodyEntry> RegionEconomyActions() { return kRegionEconomyBodies; }
