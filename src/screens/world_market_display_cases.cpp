// The world market's page: the region's standing with the market (992, a "wmopinion" word), its
// subsidy rating, its dues (966 per the player's period, 994 as the market would force them), the
// number of members, the spare region's treasury and whether the region is a member (998, as
// confirmed).
#include "screens/world_market_display_cases.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "screens/display_case_helpers.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// "worldintegrity" 0..0.75 spreads over the seven opinion words.
constexpr float kOpinionSteps = 8.0f;
constexpr int kLastOpinion = 6;

void Opinion(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  if (region == nullptr) return;
  const int index = std::clamp(static_cast<int>(std::lround(region->worldIntegrity * kOpinionSteps)), 0, kLastOpinion);
  call.sources.value = BindingValue::Number(index);
  call.HandText(LocalizedEntry(LocalTexts().wmopinion, index));
}

void SubsidyRating(DisplayCall& call) {
  if (const CRegion* region = call.sources.region) call.HandFloat(region->domSubsidyRating);
}

void DuesInPeriod(DisplayCall& call) {
  if (const CRegion* region = call.sources.region)
    call.HandFloat(region->GetWorldMarketDues(false) / call.context.ui.displayMultiplier);
}

void ForcedDues(DisplayCall& call) {
  if (const CRegion* region = call.sources.region) call.HandFloat(region->GetWorldMarketDues(true));
}

bool WorkingMember(const CRegion& region) {
  const std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  return (region.working.stateFlags & state_flags::kWorldMarketMember) != 0;
}

void MemberCount(DisplayCall& call) {
  CWorld& world = call.context.world;
  int32_t members = 0;
  for (int number = 1; number <= world.HighestSlot(); ++number) {
    const CRegion* region = world.PlayerRegion(number);
    if (RegionIsActive(region, false) && WorkingMember(*region)) ++members;
  }
  call.HandInteger(members);
}

void SpareTreasury(DisplayCall& call) {
  if (const CRegion* spare = call.context.world.spareRegion.get()) call.HandFloat(spare->treasury);
}

void Member(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  call.checked = region != nullptr && (region->confirmed.stateFlags & state_flags::kWorldMarketMember) != 0;
}

constexpr CaseEntry kCases[] = {
    {966, DuesInPeriod}, {992, Opinion},       {993, SubsidyRating}, {994, ForcedDues},
    {995, MemberCount},  {996, SpareTreasury}, {998, Member},
};

}  // namespace

std::span<const CaseEntry> WorldMarketDisplayCases() { return kCases; }
