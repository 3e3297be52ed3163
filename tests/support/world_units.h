#pragma once
// The units of a world in unit-list order, for tests that look at what a load made.
#include <vector>

#include "world/world.h"

inline std::vector<CUnitList*> UnitsOf(CWorld& world) {
  std::vector<CUnitList*> units;
  world.ForEachUnit([&](CUnitList& unit) {
    units.push_back(&unit);
    return true;
  });
  return units;
}
