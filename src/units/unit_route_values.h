#pragma once
// How a free unit's route search weighs its options: the estimate's cost of one remaining hex (the
// route cost level) and the weight of the border term of its steps (the route mode).
#include <cstdint>

class CWorld;
class CUnitList;
struct UnitType;

struct UnitRouteValues {
  // The estimate's cost per remaining hex: 0 searches every cheaper way first (an exact search),
  // 16 goes nearly straight.
  uint32_t costLevel = 0;
  // The border term's weight: 0 ignores borders (aircraft that fly over them), 1 the common
  // weight, 2 for a unit turning back or breaking off, which keeps clear of foreign ground.
  uint32_t mode = 1;
};

// The values of the unit's next route searches, from its type, category, order setting 1 and
// order kinds (confirmed block), its break-off flag and, for an aircraft of group 13 with a base,
// whether its range still reaches the base with ten hexes to spare.
UnitRouteValues RouteValuesOf(const CWorld& world, const CUnitList& unit, const UnitType* type, int group);
