#pragma once
// The hex of a base a unit can go to: the nearest placed, live base of its own region whose hex still
// has room for the unit's branch, else of a region that lets it use its bases; optionally measured
// by a flood of step costs from the unit's hex so that only reachable bases count.
#include <cstdint>

#include "units/unit_numbers.h"

class CUnitList;
class CWorld;

inline constexpr uint32_t kFloodPopBudget = 4920;
// A base hex is full at 7 units of the branch (11 for branch 1, the air branch).
inline constexpr int kBaseCrowdLimit = 7;
inline constexpr int kAirBaseCrowdLimit = 11;

struct BaseSearch {
  uint32_t from = 0;
  int branch = -1;             // -1: the unit's own
  uint32_t relationMask = kAnyRelation;
  bool allies = false;         // also the bases of regions in the unit's access set
  bool flood = false;          // distance by the flood of step costs (branch 0 only)
};

// The base's hex, or 0 with move flag "no base" set on the unit (cleared at every call).
uint32_t FindBaseHex(CWorld& world, CUnitList& unit, const BaseSearch& search);

// The first unit of the hex's chain that serves `branch` as a base: a live structure on the map, not
// held back, in the reserve or carried, of a base type (second type flag 0x10, no hex kind byte)
// that serves harbours (second type flag 0x8: branch 2), aircraft (type flag 0x100: branch 1) or else
// branch 0. `owner` >= 0 asks for that owner's base; `withSlots` for a type with slots (byte 13).
const CUnitList* BaseUnitOnHex(CWorld& world, uint32_t hex, int branch, int owner, bool withSlots);
