#include "screens/budget_display_cases.h"

#include "screens/display_case_helpers.h"
#include "screens/working_copy_read.h"
#include "world/region.h"

namespace {

constexpr int kLines = 8;
constexpr int kAllCategories = -1;

int Line(const DisplayCall& call) {
  const int32_t line = BoundNumber(call);
  return line >= 0 && line < kLines ? line : -1;
}

// 888, 898: what one level of salaries, resp. upkeep, costs; 889, 899: what the level set costs.
template <auto Rate>
void MilitaryCostRate(DisplayCall& call) {
  if (const CRegion* region = call.sources.region) call.HandFloat(PerShownPeriod(call, region->*Rate));
}

template <auto Rate, auto Level>
void MilitarySpending(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  if (region == nullptr) return;
  const float level = ReadWorkingCopy(*region, [](const RegionState& s) { return s.*Level; });
  call.HandFloat(PerShownPeriod(call, level * region->*Rate));
}

// 776: what the intelligence units in service cost.
void IntelligenceFixedCost(DisplayCall& call) {
  if (const CRegion* region = call.sources.region)
    call.HandFloat(PerShownPeriod(call, region->GetIntelligenceFixedCost()));
}

// 902: every social category's cost; 919, 932: the bound category's (an index outside the eight
// costs nothing).
void SocialSpendingTotal(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  if (region == nullptr) return;
  const std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
  call.HandFloat(PerShownPeriod(call, region->GetSocialSpendingCost(kAllCategories, false)));
}

void SocialSpendingCost(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  const int line = Line(call);
  if (region == nullptr || line < 0) return;
  const std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
  call.HandFloat(PerShownPeriod(call, region->GetSocialSpendingCost(line, false)));
}

// 916, 924: the cost of the spending line picked (kept per year), per shown period or as it is.
void ShownValuePerPeriod(DisplayCall& call) { call.HandFloat(PerShownPeriod(call, call.context.ui.costPreview)); }
void ShownValue(DisplayCall& call) { call.HandFloat(call.context.ui.costPreview); }

// 929, 930: the treaty pages, the list of all (no treaty bound) or one treaty's.
void TreatyPage(DisplayCall& call) { OpenScreenInto(call, BoundNumber(call) >= 0 ? "TRE2_1B1" : "TRE2_1B"); }
void TreatyTermsPage(DisplayCall& call) { OpenScreenInto(call, BoundNumber(call) >= 0 ? "TRE2_2B1" : "TRE2_2B"); }

constexpr CaseEntry kCases[] = {
    {776, IntelligenceFixedCost},
    {888, MilitaryCostRate<&CRegion::milSalaryCostBase>},
    {889, MilitarySpending<&CRegion::milSalaryCostBase, &RegionState::milSpendSalary>},
    {898, MilitaryCostRate<&CRegion::milOperationsCostRate>},
    {899, MilitarySpending<&CRegion::milOperationsCostRate, &RegionState::milSpendMaint>},
    {902, SocialSpendingTotal},
    {916, ShownValuePerPeriod},
    {919, SocialSpendingCost},
    {924, ShownValue},
    {929, TreatyPage},
    {930, TreatyTermsPage},
    {932, SocialSpendingCost},
};

}  // namespace

float PerShownPeriod(const DisplayCall& call, float perYear) {
  const float factor = call.context.ui.displayMultiplier;
  return perYear / (factor != 0.0f ? factor : 1.0f);
}

std::span<const CaseEntry> BudgetDisplayCases() { return kCases; }
