// Stand-in until the hand-overs of units for agreed deals are merged: only the owner changes.
#include <mutex>

#include "units/unit.h"
#include "world/world.h"

void CUnitList::ChangeOwner(CWorld& world, int region, int, bool, int) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  rec.owner = static_cast<uint8_t>(region);
}
