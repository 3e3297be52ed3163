// Stand-in for the daily hex pass until it is merged: it only starts the day's facility counts and
// research output at 0, as the full pass does before it counts the regions' facilities.
#include <algorithm>
#include <iterator>

#include "regions/daily_map_pass.h"
#include "world/world.h"

void DailyMapPass(CWorld& world) {
  for (int slot = 1; slot <= world.HighestSlot(); ++slot) {
    CRegion* region = world.PlayerRegion(slot);
    if (!RegionIsActive(region, false)) continue;
    std::fill(std::begin(region->dayFacilityCounts), std::end(region->dayFacilityCounts), uint16_t{0});
    region->dayResearchOutput = 0.0f;
  }
}
