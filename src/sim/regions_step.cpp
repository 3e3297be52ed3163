/*
 * Hands a region's daily work to the method its phase selects, for the region slots that share the
 * call's index modulo 24. Only the operations averages are worked out here; the other phases with
 * work go to CRegion methods. Placeholder and inactive regions are passed over.
 */
#include "sim/regions_step.h"

#include "regions/cabinet_steps.h"
#include "world/game_command.h"
#include "world/world.h"

namespace {

// The operations department's two 50-day averages, kept for every active region whether or not a
// minister is in charge; they are not limited to 1.0.
void UpdateOperationsAverages(CRegion& region) {
  float& first = region.departmentAverages[0][department_average::kOperations];
  float& second = region.departmentAverages[1][department_average::kOperations];
  // Two terms beside a weight of 48, and one beside 49, both add up to the 50 days.
  first = MovingAverage(first, 48.0f, region.alertLevel + region.milApproval);
  second = MovingAverage(second, 49.0f, region.milApproval);
}

void RunPhase(CWorld& world, CRegion& region, int phase) {
  switch (phase) {
    case region_phase::kTreasury:
      region.UpdateTreasury(world);
      return;
    case region_phase::kDefence:
      region.UpdateDefence(world);
      return;
    case region_phase::kOperationsAverages:
      UpdateOperationsAverages(region);
      return;
    case region_phase::kResearch:
      region.UpdateResearch(world);
      return;
    case region_phase::kLand:
      region.UpdateLand(world);
      return;
    case region_phase::kStateAverages:
      region.UpdateStateAverages();
      return;
    default:
      return;
  }
}

}  // namespace

void RegionsStep(CWorld& world, int phase, int first) {
  if (first < 0) return;
  const int last = world.HighestSlot();
  const int local = LocalRegionIndex(world);
  for (int index = first; index <= last; index += kRegionStepCalls) {
    CRegion* region = world.PlayerRegion(index);
    if (RegionIsActive(region, false) && region->status != region_status::kPlaceholder) RunPhase(world, *region, phase);
    // Asked after the region's work and outside its test, so a local region that was skipped still
    // brings the refresh.
    if (index == local) world.Port().RequestFullRefresh();
  }
}
