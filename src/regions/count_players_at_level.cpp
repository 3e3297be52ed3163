/*
 * Tallies, afresh on each call, the parentless regions in play whose sphere falls in the band
 * asked for; slot 0 is skipped.
 */
#include "regions/count_players_at_level.h"

#include "regions/sphere_bands.h"
#include "world/world.h"

int CountPlayersAtLevel(CWorld& world, int level) {
  int count = 0;
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    const CRegion* region = world.PlayerRegion(number);
    if (RegionIsActive(region, false) && region->parentRegion == 0 && SphereBand(region->sphere) == level) ++count;
  }
  return count;
}
