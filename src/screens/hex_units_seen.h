#pragma once
// The units of a hex as the local player sees them. Under fog of war another region's unit shows
// only where the local region, or a region sharing its sighting, has sighted it; a click on the
// map counts, targets and offers only such units, so that it never gives away a hidden one.
#include <cstdint>

class CUnitList;
class CWorld;
namespace unit_draw {
struct Snapshot;
}

// Whether the local region sees the unit: always without fog of war or without a local region, and
// always its own. Reads the unit's shared fields atomically.
bool VisibleToLocal(const CWorld& world, const CUnitList& unit);
// The same for a unit's fields read once (`unit_draw::Read`).
bool VisibleToLocal(const CWorld& world, const unit_draw::Snapshot& unit);

// The live units standing on the cell, neither structures nor carried, that the local region sees;
// with `owner` 0 or above, only that region's. None where the cell's occupancy shows no unit.
// Takes the units lock.
int CountStandingUnitsSeen(CWorld& world, uint32_t cell, int owner);
