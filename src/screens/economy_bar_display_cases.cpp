/*
 * Shows levels of the bound region on slide bars, as plain figures or as an object's value. The
 * display table picks a case by id; the case checks that there is a region and, where it needs
 * one, a valid line, then reads its figure through Working, which holds the region's lock. Bar
 * puts the result on the object, or HandFloat leaves it to the common tail. Without a region no
 * level is shown or changed.
 */
#include "screens/economy_bar_display_cases.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>

#include "gui/ob_bitmap.h"
#include "gui/ob_slide_bar.h"
#include "screens/display_call.h"
#include "world/region.h"
#include "world/region_state.h"

namespace {

// Lines run from 0 to 7. The list of maxima needs one figure for each: a shorter list would still
// compile, with 0 as the range of the lines left out.
constexpr int kLines = 8;
// The highest rate of each budget line (the bar's range).
constexpr std::array<float, kLines> kBudgetRateMaxima = {0.65f, 0.65f, 0.65f, 0.65f, 0.5f, 0.099f, 0.08f, 0.099f};
constexpr float kLevelRange = 2.0f;
constexpr float kAverageRange = 1.0f;

// The line the object stands for (its bound number), or -1 outside the eight.
int Line(const DisplayCall& call) {
  const int32_t line = call.sources.value.NumberOr(-1);
  return line >= 0 && line < kLines ? line : -1;
}

// A bar over `range` at `value`, told to nobody.
void Bar(DisplayCall& call, float range, float value) {
  // Comes before the view test, so an object that is no slide bar keeps its text too.
  call.KeepText();
  if (call.views.slideBar == nullptr) return;
  call.views.slideBar->SetRangeFromFloat(range);
  call.views.slideBar->SetPositionFromFloat(value);
}

// The bound region's working copy, read under its lock.
template <typename Read>
auto Working(const DisplayCall& call, Read read) -> decltype(read(std::declval<const CRegion&>())) {
  // Callers must have tested the region for null, as it is dereferenced here at once.
  const CRegion& region = *call.sources.region;
  // Held until `read` has returned, so `read` should give back a plain value, not a reference into
  // the copy. The mutex is recursive, so a reader that locks it again on this thread does not
  // block itself.
  const std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  return read(region);
}

template <float RegionState::*Field>
void MilitaryBar(DisplayCall& call) {
  if (call.sources.region == nullptr) return;
  Bar(call, kLevelRange, Working(call, [](const CRegion& r) { return r.working.*Field; }));
}

void SocialLineBar(DisplayCall& call) {
  const int line = Line(call);
  if (call.sources.region == nullptr || line < 0) return;
  Bar(call, kLevelRange, Working(call, [line](const CRegion& r) { return r.working.socialSpending[line]; }));
}

void BudgetLineBar(DisplayCall& call) {
  const int line = Line(call);
  if (call.sources.region == nullptr || line < 0) return;
  Bar(call, kBudgetRateMaxima[static_cast<size_t>(line)],
      Working(call, [line](const CRegion& r) { return r.working.budgetRates[line]; }));
}

// 913: as 926, with the rate in percent as the bar's tooltip.
void BudgetLineBarWithTip(DisplayCall& call) {
  BudgetLineBar(call);
  const int line = Line(call);
  if (call.sources.region == nullptr || line < 0) return;
  const float rate = Working(call, [line](const CRegion& r) { return r.working.budgetRates[line]; });
  char tip[32];
  // No decimals are shown: 0.65 gives " 65 %" and 0.099 gives " 10 %".
  std::snprintf(tip, sizeof tip, "%3.0f %%", static_cast<double>(rate) * 100.0);
  call.object.SetToolTip(tip, 0);
}

void BudgetLineRate(DisplayCall& call) {
  const int line = Line(call);
  if (call.sources.region == nullptr || line < 0) return;
  call.HandFloat(Working(call, [line](const CRegion& r) { return r.working.budgetRates[line]; }));
}

void SocialAverageBar(DisplayCall& call) {
  if (call.sources.region == nullptr) return;
  Bar(call, kLevelRange, Working(call, [](const CRegion& r) { return r.GetAverageTaxRate(false); }));
}

void SpendingAverageBar(DisplayCall& call) {
  if (call.sources.region == nullptr) return;
  Bar(call, kAverageRange, Working(call, [](const CRegion& r) { return r.GetSpendingAverage(false); }));
}

void SpendingAverage(DisplayCall& call) {
  if (call.sources.region == nullptr) return;
  call.HandFloat(Working(call, [](const CRegion& r) { return r.GetSpendingAverage(false); }));
}

// 914: the readiness group takes the region's level as its value, a picture as its frame.
void Readiness(DisplayCall& call) {
  // Stands before the region test, so the text is kept even without a region.
  call.KeepText();
  if (call.sources.region == nullptr) return;
  const int32_t defcon = Working(call, [](const CRegion& r) { return r.working.defcon; });
  call.object.SetValue(defcon, false);
  if (call.views.picture != nullptr) call.views.picture->currentFrame = static_cast<int16_t>(defcon);
}

constexpr CaseEntry kCases[] = {
    {893, MilitaryBar<&RegionState::milSpendSalary>},
    {900, MilitaryBar<&RegionState::milSpendMaint>},
    {904, SocialAverageBar},
    {911, SpendingAverage},
    {912, SpendingAverageBar},
    {913, BudgetLineBarWithTip},
    {914, Readiness},
    {918, SocialLineBar},
    {925, BudgetLineRate},
    {926, BudgetLineBar},
};

}  // namespace

std::span<const CaseEntry> EconomyBarDisplayCases() { return kCases; }
