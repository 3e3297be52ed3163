#include "regions/military_day.h"

#include "regions/military_ratings.h"
#include "world/region.h"
#include "world/world.h"

void RunMilitaryDay(CWorld& world) {
  const int last = world.HighestSlot();
  for (int slot = 1; slot <= last; ++slot)
    if (CRegion* region = world.PlayerRegion(slot); region != nullptr && region->IsActive(false))
      UpdateMilitaryRatings(world, *region);
  for (int slot = 1; slot <= last; ++slot)
    if (CRegion* region = world.PlayerRegion(slot); region != nullptr && region->IsActive(false))
      RunUnitProduction(world, *region);
}
