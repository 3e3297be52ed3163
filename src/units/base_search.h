#pragma once
// The hex of a base a unit can go to: the nearest placed, live base of its own region whose hex still
// has room for the unit's branch, else of a region that lets it use its bases; optionally measured
// by a flood of step costs from the unit's hex so that only reachable bases count.
#include <cstdint>

class CUnitList;
class CWorld;

inline constexpr uint32_t kFloodPopBudget = 4920;
// A base hex is full at 7 units of the branch (11 for branch 1, the air branch).
inline constexpr int kBaseCrowdLimit = 7;
inline constexpr int kAirBaseCrowdLimit = 11;

struct BaseSearch {
  uint32_t from = 0;
  int branch = -1;             // -1: the unit's own
  uint32_t relationMask = 15;  // 15: any relation
  bool allies = false;         // also the bases of regions in the unit's access set
  bool flood = false;          // distance by the flood of step costs (branch 0 only)
};

// The base's hex, or 0 with move flag "no base" set on the unit (cleared at every call).
uint32_t FindBaseHex(CWorld& world, CUnitList& unit, const BaseSearch& search);
