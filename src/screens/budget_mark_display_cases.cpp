// Figures of the bound region's working copy, read under its lock.
#include "screens/budget_mark_display_cases.h"

#include <mutex>

#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "world/region.h"
#include "world/world.h"

namespace {

template <typename Read>
void WithWorking(DisplayCall& call, Read read) {
  const CRegion* r = call.sources.region;
  if (r == nullptr) return;
  const std::lock_guard<std::recursive_mutex> hold(r->WorkingCopyLock());
  read(*r);
}

// 2028: the spending up-button dims at the top (1.0); 2029 the down-button at 0.
void SpendingAtTop(DisplayCall& call) {
  WithWorking(call, [&](const CRegion& r) { call.dimmed = r.GetSpendingAverage(false) >= 1.0f; });
}
void SpendingAtBottom(DisplayCall& call) {
  WithWorking(call, [&](const CRegion& r) { call.dimmed = r.GetSpendingAverage(false) <= 0.0f; });
}

// 2034: social category BV's share of all social spending. With no social spending at all the
// division gives a value that is not a number, which shows as such.
void SocialShare(DisplayCall& call) {
  WithWorking(call, [&](const CRegion& r) {
    call.HandFloat(r.GetSocialSpendingCost(BoundNumber(call), false) / r.GetSocialSpendingCost(-1, false));
  });
}

// 1946: dimmed while the local region holds no treaty with the focus region.
void NoTreatyWithFocus(DisplayCall& call) {
  const CRegion* local = call.context.world.localRegion;
  if (local == nullptr) return;
  call.dimmed = local->CountTreatiesWith(call.context.world, static_cast<int>(call.context.ui.focusRegion)) == 0;
}

constexpr CaseEntry kCases[] = {
    {2028, SpendingAtTop},
    {2029, SpendingAtBottom},
    {2034, SocialShare},
    {1946, NoTreatyWithFocus},
};

}  // namespace

std::span<const CaseEntry> BudgetMarkDisplayCases() { return kCases; }
