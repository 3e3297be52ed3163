#pragma once
// The cost of hexes and of steps between them for a unit group: the one rule the route search, the
// base search's flood and the movement code share.
#include <cstdint>

#include "regions/region_set.h"

class CWorld;

inline constexpr int kAmphibiousGroup = 14;
// The cost of a step out of a hex whose own terrain costs nothing for the group.
inline constexpr uint32_t kFreeHexStepCost = 40;

// The terrain cost of `hex` for `group` (0 = impassable). An amphibious unit takes the amphibious
// group's cost where it is lower, and on its own impassable terrain where a neighbour is passable.
uint32_t HexMoveCost(const CWorld& world, uint32_t hex, int group, bool amphibious);

struct StepRules {
  int group = 0;
  bool amphibious = false;
  const RegionSet* allowedOwners = nullptr;  // null: every owner
};

// The cost of the step from `hex` to its neighbour in `direction` (0..5), 0 when the step is not
// allowed: the neighbour is off the map, its owner is not allowed, or its terrain is impassable.
uint32_t HexStepCost(const CWorld& world, uint32_t hex, int direction, const StepRules& rules);
// True when the owner of `hex` may be entered under `rules`.
bool OwnerAllowed(const CWorld& world, uint32_t hex, const StepRules& rules);
