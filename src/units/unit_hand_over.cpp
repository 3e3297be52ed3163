// Hand-overs and values of units for agreed deals: stand-ins until the unit list's transfers and
// valuation are built. They do the least a deal needs: a carried unit gives up strength, and values
// follow the type's base value.
#include <algorithm>
#include <cmath>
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

// Full form: the unit's price for a region from its type, strength, stocks and age.
float CUnitList::ValueForRegion(const CWorld& world, int, int) const {
  return type != nullptr ? type->ValueWithScale(world, rec.strength, true, rec.owner) : 0.0f;
}

// Full form: scaled by the type's class and the date as well.
float UnitType::ValueWithScale(const CWorld&, float scale, bool, int) const {
  const float value = baseValue * scale;
  return std::isfinite(value) ? value : 0.0f;
}
