/*
 * Adjusts per-region unit tallies, picking the counter from the unit's own record and skipping a
 * region that does not resolve.
 */
#include "units/unit_region_counts.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "world/region.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

void AddLiveUnitCount(CWorld& world, const CUnitList& unit, int region, int delta) {
  CRegion* holder = world.PlayerRegion(region);
  // The branch indexes the counter array, so one beyond its end is ignored.
  if (holder == nullptr || unit.rec.branch >= std::size(holder->unitCountersA)) return;
  int32_t& count = (unit.IsStructure() ? holder->unitCountersB : holder->unitCountersA)[unit.rec.branch];
  // A count of 1 with a delta of -3 ends at 0.
  count = std::max(0, count + delta);
}

void MoveReserveEntryCounts(CWorld& world, const CUnitList& unit, int from, int to) {
  const bool attached = (unit.rec.flags & unit_flags::kCarried) != 0;
  uint16_t CRegion::*count = attached ? &CRegion::attachedReserveCount : &CRegion::mapReserveCount;
  // Each side is booked separately, so an entry can appear or vanish with only one region
  // involved.
  if (CRegion* old = world.PlayerRegion(from); old != nullptr && old->*count > 0) --(old->*count);
  if (CRegion* next = world.PlayerRegion(to); next != nullptr && next->*count < UINT16_MAX) ++(next->*count);
  if (world.localRegion == nullptr || unit.rec.typeNumber >= world.unitTypes.size()) return;
  UnitType& type = world.unitTypes[unit.rec.typeNumber];
  if (world.localRegion->regionNumber == from) AddTypeCount(type, type_count::kAvailable, -1);
  if (world.localRegion->regionNumber == to) AddTypeCount(type, type_count::kAvailable, 1);
}
