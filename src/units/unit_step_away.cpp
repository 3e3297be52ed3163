/*
 * Orders a one-hex step for a unit by trying the neighbours of its hex in an order built around a
 * preferred direction and redirecting it to the first that passes. Backing away filters each
 * neighbour through the step cost, the entry rule and a search for units at war with the owner,
 * then marks the unit and raises an event with its owner's region. Stepping ahead checks only move
 * cost and the stricter standing rule, and sets no flag. Map lookups return 0 for a missing
 * neighbour, so 0 serves as "no hex" throughout.
 */
#include "units/unit_step_away.h"

#include "units/hex_geometry.h"
#include "units/hex_move_cost.h"
#include "units/next_step_plan.h"
#include "units/unit_facing.h"
#include "units/unit_numbers.h"
#include "units/unit_redirect.h"
#include "units/unit_stay_rules.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kBreakingOff = 0x800000;  // unit flag
constexpr uint32_t kFatigued = 0x40000;      // unit flag: stepped back
constexpr uint32_t kAmphibious = 1u << 22;   // type flag
constexpr int kUnitStepsBack = 131;          // event raised by the owner
constexpr int kAircraftCategory = 1;

// The hex the unit backs into from its reference hex in `direction`, or 0.
uint32_t RetreatHex(CWorld& world, CUnitList& unit, uint32_t reference, int direction) {
  const uint32_t hex = unit.Position();
  const uint32_t next = world.map.Neighbour(hex, direction);
  if (next == 0) return 0;
  if (HexStepCost(world, hex, direction, UnitStepRules(unit)) == 0 || !MayStepInto(world, unit, next)) return 0;
  HexUnitQuery enemies;
  enemies.viewer = unit.rec.owner;
  enemies.relationMask = relation_mask::kAtWar;
  enemies.referenceCell = world.map.CellIndexOf(reference);
  // One unit at war with the owner is enough to rule the hex out, even when terrain and ownership
  // would let the unit in.
  if (FindHexUnits(world, *world.map.CellIndexOf(next), enemies) != 0) return 0;
  return next;
}

}  // namespace

StepRules UnitStepRules(const CUnitList& unit) {
  StepRules rules;
  rules.group = unit.type != nullptr ? unit.type->group : 0;
  rules.amphibious = unit.type != nullptr && (unit.type->typeFlags & kAmphibious) != 0;
  rules.navalMode = unit.rec.branch == 2;
  return rules;
}

bool MayStepInto(CWorld& world, const CUnitList& unit, uint32_t hex) {
  if (UnitMayStandOn(world, unit, hex)) return true;
  // Foreign water is a way through where no facility holds it; foreign land is not.
  const HexCell& cell = *world.map.CellAt(hex);
  return cell.LoadOwner() != 0 && IsWaterCell(world, cell) &&
         FindStructureOnHex(world, *world.map.CellIndexOf(hex), kHexCentrePosition) == nullptr;
}

bool StepFromHex(CWorld& world, CUnitList& unit, uint32_t from) {
  UnitRecord& rec = unit.rec;
  // Cleared before any test, so the flag is gone even when the call finds no way out and returns
  // false.
  ClearUnitFlags(rec.flags, kBreakingOff);
  if (rec.category == kAircraftCategory) {
    PlanNextStep(world, unit, false, false, kAnyRelation);
    SetUnitFlags(rec.flags, kFatigued);
    return true;
  }
  if (unit.type == nullptr) return false;
  const uint32_t hex = unit.Position();
  int preferred;
  if (from == hex) {
    preferred = DirectionBehind(rec.facing);
  } else {
    const int direction = DirectionOfNeighbour(world.map, hex, from);
    // A hex that is not adjacent gives no direction to back away from, so no neighbour is tried.
    if (direction == kNoDirection) return false;
    // Opposite directions add up to 5: with the other hex in direction 1, the unit first tries 4.
    preferred = 5 - direction;
  }
  const uint32_t baseHex = rec.confirmedOrders.word[order_word::kBaseHex];
  // The reference only feeds the enemy search; the step itself still starts from the unit's own
  // hex.
  const uint32_t reference = rec.branch == 1 && baseHex != 0 ? baseHex : hex;
  for (const int direction : DirectionsAround(preferred)) {
    const uint32_t next = RetreatHex(world, unit, reference, direction);
    if (next == 0) continue;
    RedirectToHex(world, unit, next, true, true);
    SetUnitFlags(rec.flags, kFatigued);
    if (CRegion* owner = world.PlayerRegion(rec.owner))
      owner->RaiseEvent(world, rec.owner, kUnitStepsBack, nullptr, rec.id, 0, 0, 0, 0, false);
    return true;
  }
  return false;
}

uint32_t PickFacingHex(CWorld& world, CUnitList& unit) {
  if (unit.type == nullptr) return 0;
  const uint32_t hex = unit.Position();
  const bool amphibious = (unit.type->typeFlags & kAmphibious) != 0;
  uint32_t cost = 0;
  for (const int direction : DirectionsAround(FacingDirection(unit.rec.facing))) {
    const uint32_t next = world.map.Neighbour(hex, direction);
    if (next == 0) continue;
    cost = HexMoveCost(world, next, unit.type->group, amphibious);
    // A refused hex leaves its cost behind: if the last neighbour costs 3 but the unit may not
    // stand there, the call returns 3 without a redirect, so a nonzero result does not prove that
    // a step was ordered.
    if (cost == 0 || !UnitMayStandOn(world, unit, next)) continue;
    RedirectToHex(world, unit, next, true, unit.rec.branch != 2);
    return cost;
  }
  return cost;
}
