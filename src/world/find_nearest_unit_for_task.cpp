/*
 * Reads the base hex from the region's confirmed copy; a region not found or a category outside 0
 * to 2 gives 0.
 */
#include "world/find_nearest_unit_for_task.h"

#include "world/world.h"

namespace {
constexpr int kCategoriesWithBases = 3;
}  // namespace

uint32_t FindNearestUnitForTask(CWorld& world, int region, int category, uint32_t) {
  const CRegion* owner = world.PlayerRegion(region);
  if (owner == nullptr || category < 0 || category >= kCategoriesWithBases) return 0;
  return owner->confirmed.baseHexes[category];
}
