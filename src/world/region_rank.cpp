/*
 * Ranks a value by counting the active regions that strictly beat it, so ties share a rank: 5
 * against 7, 5 and 3 gives 2.
 */
#include "world/region_rank.h"

#include "world/region.h"
#include "world/world.h"

int RankAmongRegions(CWorld& world, const std::function<float(const CRegion&)>& read, float value, bool lowerIsBetter) {
  int rank = 1;
  const int highest = world.HighestSlot();
  for (int slot = 1; slot <= highest; ++slot) {
    const CRegion* region = world.playerSlots[slot];
    if (!RegionIsActive(region, false)) continue;
    const float other = read(*region);
    if (lowerIsBetter ? other < value : other > value) ++rank;
  }
  return rank;
}
