/*
 * Walks the selection in its own order under the units lock and returns the first unit fit to
 * carry for the region.
 */
#include "screens/region_carrier.h"

#include <mutex>

#include "units/transport_fields.h"
#include "world/unit.h"
#include "world/world.h"

const CUnitList* RegionCarrier(CWorld& world, std::span<const uint32_t> selection, int region) {
  if (region <= 0) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  for (uint32_t id : selection) {
    const CUnitList* unit = world.FindUnitById(id);
    // An id that no longer finds a unit is passed over.
    if (unit == nullptr || !unit->IsLive() || unit->type == nullptr || unit->rec.owner != region) continue;
    if ((unit->rec.flags & unit_flags::kCarried) != 0) continue;
    if (TransportCapacity(*unit->type) > 0) return unit;
  }
  return nullptr;
}
