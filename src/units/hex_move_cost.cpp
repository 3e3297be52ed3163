#include "units/hex_move_cost.h"

#include <algorithm>

#include "world/world.h"

namespace {

const HexCell* CellOf(const CWorld& world, uint32_t hex) {
  const std::optional<uint32_t> index = world.map.CellIndexOf(hex);
  return index ? world.map.Cell(*index) : nullptr;
}

uint32_t TerrainCost(const CWorld& world, uint32_t hex, int group) {
  const HexCell* cell = CellOf(world, hex);
  if (cell == nullptr || group < 0 || group >= kTerrainGroupCount) return 0;
  const uint8_t terrain = cell->TerrainIndex();
  if (terrain >= world.terrainTypes.size()) return 0;
  const int32_t cost = world.terrainTypes[terrain].values12[group];
  return cost > 0 ? static_cast<uint32_t>(cost) : 0;
}

// The lower of two costs where 0 means "cannot": a passable one wins over an impassable one.
uint32_t LowerCost(uint32_t own, uint32_t other) {
  if (other == 0) return own;
  return own == 0 ? other : std::min(own, other);
}

}  // namespace

uint32_t HexMoveCost(const CWorld& world, uint32_t hex, int group, bool amphibious) {
  uint32_t cost = TerrainCost(world, hex, group);
  if (!amphibious) return cost;
  const uint32_t landing = TerrainCost(world, hex, kAmphibiousGroup);
  if (landing == 0) return cost;
  if (cost != 0) return std::min(cost, landing);
  for (int direction = 0; direction < 6; ++direction)
    if (const uint32_t next = world.map.Neighbour(hex, direction); next != 0 && TerrainCost(world, next, group) != 0)
      return landing;
  return 0;
}

bool OwnerAllowed(const CWorld& world, uint32_t hex, const StepRules& rules) {
  if (rules.allowedOwners == nullptr) return true;
  const HexCell* cell = CellOf(world, hex);
  if (cell == nullptr) return false;
  return rules.allowedOwners->Has(cell->LoadOwner());
}

uint32_t HexStepCost(const CWorld& world, uint32_t hex, int direction, const StepRules& rules) {
  const uint32_t next = world.map.Neighbour(hex, direction);
  if (next == 0 || !OwnerAllowed(world, next, rules)) return 0;
  uint32_t leave = TerrainCost(world, hex, rules.group);
  uint32_t enter = TerrainCost(world, next, rules.group);
  if (rules.amphibious) {
    leave = LowerCost(leave, TerrainCost(world, hex, kAmphibiousGroup));
    enter = LowerCost(enter, TerrainCost(world, next, kAmphibiousGroup));
  }
  if (enter == 0) return 0;
  return leave != 0 ? leave : kFreeHexStepCost;
}
