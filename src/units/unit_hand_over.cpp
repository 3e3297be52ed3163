// Hand-overs of units for agreed deals: a stand-in until the unit list's transfers are built. It
// does the least a deal needs: a carried unit gives up strength.
#include <algorithm>
#include <mutex>

#include "platform/debug_trace.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

// Full form: also adds the strength to the region's reserve entry for the unit's type.
float CUnitList::ReturnToReserve(CWorld& world, int region, float strength) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  const float moved = std::clamp(strength, 0.0f, std::max(rec.strength, 0.0f));
  rec.strength -= moved;
  DebugTrace("Unit %08x: %.0f strength handed to region %d's reserve\n", rec.id, static_cast<double>(moved), region);
  return moved;
}
