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

// 2085: research line BV's up-button dims at its top (2.0 for line 2, else 1.0); 2086 the
// down-button at 0.
void ResearchLevelAtTop(DisplayCall& call) {
  const int32_t line = BoundNumber(call);
  if (line < 0 || line >= 3) return;
  WithWorking(call,
              [&](const CRegion& r) { call.dimmed = r.working.researchLevels[line] >= (line == 2 ? 2.0f : 1.0f); });
}
void ResearchLevelAtBottom(DisplayCall& call) {
  const int32_t line = BoundNumber(call);
  if (line < 0 || line >= 3) return;
  WithWorking(call, [&](const CRegion& r) { call.dimmed = r.working.researchLevels[line] <= 0.0f; });
}

// 2091, 2093: a military level's up-button (BV not 0) dims at 2.0, its down-button (BV 0) at 0.
template <float RegionState::*Level>
void MilitaryLevelLimit(DisplayCall& call) {
  WithWorking(call, [&](const CRegion& r) {
    const float level = r.working.*Level;
    call.dimmed = BoundNumber(call) != 0 ? level >= 2.0f : level <= 0.0f;
  });
}

// 2080: bit (BV mod 100) mod 32 of the orders word of R's working setting row BV div 100.
void SettingRowBit(DisplayCall& call) {
  const int32_t value = BoundNumber(call);
  const int32_t row = value / 100;
  if (value < 0 || row >= 6) return;
  WithWorking(call, [&](const CRegion& r) {
    call.checked = (r.working.settingRows[row].orders >> (value % 100 % 32) & 1u) != 0;
  });
}

// 1938, 1939: a flag of R's product row BV (0x2 output short, 0x1 input short).
template <uint32_t Flag>
void ProductRowFlag(DisplayCall& call) {
  const CRegion* r = call.sources.region;
  const int32_t product = BoundNumber(call);
  if (r == nullptr || product < 0 || product >= 12) return;
  call.visible = (r->productRows[product].flags & Flag) != 0;
}

// 2409: product BV's buy limit; "obUdef" not 0 dims the up-button once the setting reaches the share
// the region runs short of, 0 the down-button at 0.01.
void ProductLimit(DisplayCall& call) {
  const int32_t product = BoundNumber(call);
  if (product < 0 || product >= kProductCount) return;
  WithWorking(call, [&](const CRegion& r) {
    const float setting = r.working.productBlocks[product].word[1];
    call.dimmed =
        call.object.udef != 0 ? setting >= r.GetProductShortfallRatio(call.context.world, product) : setting <= 0.01f;
  });
}

constexpr CaseEntry kCases[] = {
    {2409, ProductLimit},
    {2085, ResearchLevelAtTop},
    {2086, ResearchLevelAtBottom},
    {2091, MilitaryLevelLimit<&RegionState::milSpendSalary>},
    {2093, MilitaryLevelLimit<&RegionState::milSpendMaint>},
    {2080, SettingRowBit},
    {1938, ProductRowFlag<0x2>},
    {1939, ProductRowFlag<0x1>},
    {2028, SpendingAtTop},
    {2029, SpendingAtBottom},
    {2034, SocialShare},
    {1946, NoTreatyWithFocus},
};

}  // namespace

std::span<const CaseEntry> BudgetMarkDisplayCases() { return kCases; }
