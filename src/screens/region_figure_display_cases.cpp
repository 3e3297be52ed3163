#include "screens/region_figure_display_cases.h"

#include <cstdio>
#include <mutex>
#include <numeric>

#include "gui/ob_slide_bar.h"
#include "screens/budget_display_cases.h"
#include "screens/display_case_helpers.h"
#include "screens/working_copy_read.h"
#include "world/region.h"

namespace {

constexpr int kLines = 8;
constexpr int kDepartmentFigures = 12;  // two averages of each of the six departments
constexpr int kStatistics = kDepartmentFigures + kLines;
constexpr int kLandControls = 4;
constexpr float kDaysPerYear = 365.0f;
constexpr float kEffectRange = 1.5f;

// The bound number when it lies below `count`, else -1.
int Index(const DisplayCall& call, int count) {
  const int32_t k = BoundNumber(call);
  return k >= 0 && k < count ? k : -1;
}

// The region's statistics by number: the departments' averages (0..11, both averages of a
// department in turn), then the effects the social spending reached (12..19, fractions).
float Statistic(const CRegion& region, int k) {
  if (k < kDepartmentFigures) return region.departmentAverages[k / 6][k % 6];
  return region.socialEffects[k - kDepartmentFigures];
}

// 633: a statistic by the bound number.
void RegionStatistic(DisplayCall& call) {
  const int k = Index(call, kStatistics);
  if (call.sources.region != nullptr && k >= 0) call.HandFloat(Statistic(*call.sources.region, k));
}

// 915: the effect reached by social category k; 905: the same on a bar up to 150 %, with the
// percentage as its tooltip.
void SocialEffect(DisplayCall& call) {
  const int k = Index(call, kLines);
  if (call.sources.region != nullptr && k >= 0) call.HandFloat(call.sources.region->socialEffects[k]);
}

void SocialEffectBar(DisplayCall& call) {
  call.KeepText();
  const int k = Index(call, kLines);
  if (call.sources.region == nullptr || k < 0) return;
  const float effect = call.sources.region->socialEffects[k];
  if (call.views.slideBar != nullptr) {
    call.views.slideBar->SetRangeFromFloat(kEffectRange);
    call.views.slideBar->SetPositionFromFloat(effect);
  }
  char tip[32];
  std::snprintf(tip, sizeof tip, "%3.0f %%", static_cast<double>(effect) * 100.0);
  ShowToolTip(call, tip);
}

// 917: what one level of social category k costs a year; 906: the eight together.
void SocialCostRate(DisplayCall& call) {
  const int k = Index(call, kLines);
  if (call.sources.region != nullptr && k >= 0)
    call.HandFloat(PerShownPeriod(call, call.sources.region->socialCostRates[k]));
}

void SocialCostRates(DisplayCall& call) {
  if (const CRegion* region = call.sources.region) {
    const float sum = std::accumulate(std::begin(region->socialCostRates), std::end(region->socialCostRates), 0.0f);
    call.HandFloat(PerShownPeriod(call, sum));
  }
}

// 928, 974: what tax line k brings in a year at the rate set; 910: the eight lines together.
void TaxIncome(DisplayCall& call) {
  const int k = Index(call, kLines);
  if (call.sources.region == nullptr || k < 0) return;
  const float income = ReadWorkingCopy(*call.sources.region, [k](const RegionState& s) { return s.budgetLines[k]; });
  call.HandFloat(PerShownPeriod(call, income));
}

void TaxIncomeTotal(DisplayCall& call) {
  if (call.sources.region == nullptr) return;
  const float income = ReadWorkingCopy(*call.sources.region, [](const RegionState& s) {
    return std::accumulate(s.budgetLines, s.budgetLines + kLines, 0.0f);
  });
  call.HandFloat(PerShownPeriod(call, income));
}

// 724: the intelligence units in service.
void IntelligenceUnits(DisplayCall& call) {
  if (const CRegion* region = call.sources.region) call.HandInteger(region->intelligenceUnits);
}

// 780: what intelligence costs a day beside its units and its spending level, by the year.
void IntelligenceDailyCost(DisplayCall& call) {
  if (const CRegion* region = call.sources.region)
    call.HandFloat(PerShownPeriod(call, region->intelligenceYearlyCost * kDaysPerYear));
}

// 908: the military's whole cost: salaries, intelligence, upkeep at the levels set, the military
// cost scale, and the facilities' and structures' upkeep paid each day.
void MilitaryTotal(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  if (region == nullptr) return;
  const std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
  const float levels = region->GetMilitarySalariesCost(false) + region->GetMilitaryIntelligenceCost(false) +
                       region->GetMilitaryOperationsCost(false) + region->working.militaryCostScale;
  const float upkeep = (region->facilityUpkeep + region->structureUpkeep) * kDaysPerYear;
  call.HandFloat(PerShownPeriod(call, levels + upkeep));
}

// 922: land control k (0..132 in steps) as one of five marks; the mark is the picture's frame and
// the object's value, and the land department's words name it.
void LandControlMark(DisplayCall& call) {
  call.KeepText();
  const int k = Index(call, kLandControls);
  if (call.sources.region == nullptr || k < 0) return;
  const int q = ReadWorkingCopy(*call.sources.region, [k](const RegionState& s) { return ControlBytes(s)[k]; });
  const int mark = std::min((q + 32) / 33, 4);
  ShowFrame(call, mark);
  call.object.SetValue(mark, false);
  ShowToolTip(call, LocalizedEntry(LocalTexts().landinit, 5 * k + mark));
}

constexpr CaseEntry kCases[] = {
    {633, RegionStatistic}, {724, IntelligenceUnits}, {780, IntelligenceDailyCost},
    {905, SocialEffectBar}, {906, SocialCostRates},   {908, MilitaryTotal},
    {910, TaxIncomeTotal},  {915, SocialEffect},      {917, SocialCostRate},
    {922, LandControlMark}, {928, TaxIncome},         {974, TaxIncome},
};

}  // namespace

std::span<const CaseEntry> RegionFigureDisplayCases() { return kCases; }
