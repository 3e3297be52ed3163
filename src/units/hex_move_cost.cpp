/*
 * Prices single hexes and single steps for a unit group. Most calls resolve a position to a cell,
 * build a HexStepRule over the world and let it decide. A departure is worked out first and then
 * combined with a direction and the entered cell, so one departure can serve all six directions.
 */
#include "units/hex_move_cost.h"

#include <optional>

#include "units/hex_step_rule.h"
#include "world/hex_position.h"
#include "world/world.h"

uint32_t HexMoveCost(const CWorld& world, uint32_t hex, int group, bool amphibious) {
  const HexStepRule rule(world);
  const std::optional<uint32_t> index = world.map.CellIndexOf(hex);
  const HexCell* cell = index ? world.map.Cell(*index) : nullptr;
  if (cell == nullptr) return 0;
  uint32_t cost = rule.TerrainCost(*cell, group);
  if (amphibious) {
    const uint32_t landing = rule.TerrainCost(*cell, kAmphibiousGroup);
    if (landing != 0 && cost != 0) {
      cost = std::min(cost, landing);
    } else if (landing != 0) {
      // The landing cost opens closed terrain only beside a hex whose own terrain the group can
      // use: own 0 and landing 30 give 30 with such a neighbour, else 0 so far.
      for (int direction = 0; direction < 6; ++direction) {
        const std::optional<uint32_t> next = world.map.CellIndexOf(world.map.Neighbour(hex, direction));
        if (next && rule.TerrainCost(*world.map.Cell(*next), group) != 0) {
          cost = landing;
          break;
        }
      }
    }
  }
  if (HexStepRule::BranchOfGroup(group) == 1) return cost;
  cost = HexStepRule::LoweredBy(rule.UsableFacility(*index), group, cost);
  if (group == kNavalGroup) return cost;
  cost = HexStepRule::LoweredBy(rule.Feature(*cell), group, cost);
  // A cost of 0 is passed over and the lower one wins, so slot order does not matter: 40 with
  // links of 25 and 12 gives 12.
  for (int slot = 1; slot >= 0; --slot)
    if (HexStepRule::LinkUsable(*cell, slot)) cost = HexStepRule::LoweredBy(rule.LinkType(*cell, slot), group, cost);
  return cost;
}

bool OwnerAllowed(const CWorld& world, uint32_t hex, const StepRules& rules) {
  if (rules.allowedOwners == nullptr) return true;
  const std::optional<uint32_t> index = world.map.CellIndexOf(hex);
  return index && HexStepRule(world).OwnerAllowedInto(*world.map.Cell(*index), rules);
}

HexDeparture DepartFrom(const CWorld& world, uint32_t hex, const StepRules& rules) {
  const std::optional<uint32_t> index = world.map.CellIndexOf(hex);
  return HexStepRule(world).Depart(hex, index ? world.map.Cell(*index) : nullptr, index.value_or(0), rules);
}

HexDeparture DepartFromCell(const CWorld& world, uint32_t cell, const StepRules& rules) {
  const HexStepRule rule(world);
  const uint32_t width = world.map.Width();
  // Cells run row by row: with width 100, cell 205 is column 5, row 2. A zero width must not reach
  // the division.
  const uint32_t hex =
      width != 0 ? PackHexPosition(static_cast<int>(cell % width), static_cast<int>(cell / width)) : kNoPosition;
  return rule.Depart(hex, rule.NamedCell(cell), cell, rules);
}

uint32_t HexStepCost(const CWorld& world, uint32_t hex, int direction, const StepRules& rules) {
  return HexStepCost(world, DepartFrom(world, hex, rules), direction, rules);
}

uint32_t HexStepCost(const CWorld& world, const HexDeparture& departure, int direction, const StepRules& rules) {
  const uint32_t next = world.map.Neighbour(departure.hex, direction);
  const std::optional<uint32_t> index = next != kNoPosition ? world.map.CellIndexOf(next) : std::nullopt;
  return index ? HexStepRule(world).StepToCell(departure, direction, *index, rules) : 0;
}

// `toCell` is not checked against `direction`, which picks the leaving cost and the link end
// sought in the entered cell; both must name the same neighbour.
uint32_t HexStepCostToCell(const CWorld& world, const HexDeparture& departure, int direction, uint32_t toCell,
                           const StepRules& rules) {
  return HexStepRule(world).StepToCell(departure, direction, toCell, rules);
}

uint32_t HexRouteStepCost(const CWorld& world, const HexDeparture& departure, int direction, const StepRules& rules) {
  const uint32_t next = world.map.Neighbour(departure.hex, direction);
  const std::optional<uint32_t> index = next != kNoPosition ? world.map.CellIndexOf(next) : std::nullopt;
  if (!index) return 0;
  const HexStepRule rule(world);
  const uint32_t step = rule.StepToCell(departure, direction, *index, rules);
  // A refused step stays 0 instead of becoming a bare border term. A step of 40 at weight 10 from
  // ground at war onto land gives 40 + 4 * 10 = 80.
  return step != 0 ? step + rule.BorderTerm(departure, *index, rules) : 0;
}
