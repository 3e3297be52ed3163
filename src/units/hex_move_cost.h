#pragma once
// The cost of hexes and of steps between them for a unit group: the one rule that the route search,
// the base search's flood, the movement code, the hex sweep's supply spread and the start's coverage
// flood share. A cost of 0 means "cannot".
#include <cstdint>

#include "world/step_rules.h"

class CWorld;
struct HexCell;

inline constexpr int kNavalGroup = 10;
inline constexpr int kAmphibiousGroup = 14;
inline constexpr int kLandSupplyGroup = 15;
// The cost of a step out of a hex whose own terrain costs nothing for the group.
inline constexpr uint32_t kFreeHexStepCost = 40;
// The infrastructure types whose cost bytes lower a hex's cost: the hex feature and the two link
// kinds (roads of the first kind, railways of the second).
inline constexpr int kFeatureType = 21901;

// The terrain cost of `hex` for `group`, lowered by what is built there: the usable facility at the
// hex centre, the hex feature and the finished links. An amphibious unit takes the amphibious
// group's cost where it is lower, and on its own impassable terrain where a neighbour is passable.
// Air groups (12, 13) take the terrain alone; ships (10) the terrain and the facility.
uint32_t HexMoveCost(const CWorld& world, uint32_t hex, int group, bool amphibious);

// What leaving a hex costs the group whatever the direction: its terrain, lowered by its facility
// and its feature (the links leading out are the direction's). Searches that try the six steps out
// of one hex take it once.
struct HexDeparture {
  uint32_t hex = 0;
  const HexCell* cell = nullptr;  // null for a hex off the map
  uint32_t index = 0;             // the cell's index in the map, when it is on the map
  uint32_t cost = 0;
  // What leaving costs toward each direction 0..5: the cost, lowered by a link leading that way.
  uint32_t costToward[6] = {};
  // The entry set of the departing hex's owner for the rules' branch, when the caller keeps it (the
  // sweep keeps each region's for a tick); null: worked out at each crossing of owners.
  const RegionSet* entrySet = nullptr;
};
HexDeparture DepartFrom(const CWorld& world, uint32_t hex, const StepRules& rules);
// The same for the cell of index `cell`. The cell at column 0, row 0 has the position word 0, which
// names no hex: as for DepartFrom, nothing leaves it.
HexDeparture DepartFromCell(const CWorld& world, uint32_t cell, const StepRules& rules);

// The cost of the step from `hex` to its neighbour in `direction` (0..5), 0 when the step is not
// allowed: the neighbour is off the map, its owner is not allowed or may not be crossed into, or
// neither its terrain nor a link, facility or feature there lets the group in. The cost is what
// leaving `hex` costs the group in that direction (its terrain, lowered by a link leading that way
// and what is built there), or kFreeHexStepCost when that is 0.
uint32_t HexStepCost(const CWorld& world, uint32_t hex, int direction, const StepRules& rules);
uint32_t HexStepCost(const CWorld& world, const HexDeparture& from, int direction, const StepRules& rules);
// The same step when the caller knows the neighbour's cell index `toCell` (the neighbour in
// `direction` of a departure made on the map); as for a position, the cell at column 0, row 0 is
// never entered.
uint32_t HexStepCostToCell(const CWorld& world, const HexDeparture& from, int direction, uint32_t toCell,
                           const StepRules& rules);
// The border term of a route search (StepRules::borderWeight): the weight times a factor by the
// relation of the left hex's owner to the searching region, or by what the entered hex is: a step
// onto water costs aircraft of group 12 nothing and any other group the open-water factor where
// no region owns it. Unowned land counts as neutral. No game data names the factors, so they are
// the program's own: nothing on the region's own ground, more the less friendly the ground.
inline constexpr int kOpenWaterFactor = 4;
inline constexpr uint8_t kBorderFactors[5] = {0, 1, 2, 4, 1};  // own, allied, neutral, at war; open water
// The cost of a route search's step: HexStepCost with the border term added when the step is
// allowed.
uint32_t HexRouteStepCost(const CWorld& world, const HexDeparture& from, int direction, const StepRules& rules);

// True when the owner of `hex` may be entered under `rules`.
bool OwnerAllowed(const CWorld& world, uint32_t hex, const StepRules& rules);
