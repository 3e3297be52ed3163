#include "regions/military_day.h"

#include "regions/force_value_totals.h"
#include "regions/military_ratings.h"
#include "regions/units_in_service_day.h"
#include "world/region.h"
#include "world/world.h"

void RunMilitaryDay(CWorld& world) {
  const int last = world.HighestSlot();
  // The ratings rest on the totals of the day before: each region's forces are summed once its
  // units under construction have had their day.
  for (int slot = 1; slot <= last; ++slot)
    if (CRegion* region = world.PlayerRegion(slot); region != nullptr && region->IsActive(false))
      UpdateMilitaryRatings(world, *region);
  for (int slot = 1; slot <= last; ++slot)
    if (CRegion* region = world.PlayerRegion(slot); region != nullptr && region->IsActive(false)) {
      RunUnitProduction(world, *region);
      SumForceValues(world, *region);
    }
  // Counted after the day's building, so a unit finished today is in service in today's figures.
  CountUnitsInServiceForDay(world);
}
