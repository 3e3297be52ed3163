/*
 * Adds up what the units chained from a carrier weigh, hold or take up. The sums hand a small
 * visitor to one shared walker, which bounds the walk over broken or looping chains. The load and
 * weight sums also call themselves for members, with a depth count that the public wrappers start
 * at 0. The load then limits the supplies a unit can take on, and the stack value decides whether
 * it counts as carrying. Nothing here changes a unit, so a result is good only until a strength,
 * stock or link changes.
 */
#include "units/unit_stack_values.h"

#include <algorithm>

#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kLossSetting = 8;
constexpr int kDeepestStack = 4;  // stacks nest no deeper in sound data
// What one element of a member adds to its stack's value: the data keeps no per-type figure.
constexpr float kStackValuePerElement = 1.0f;

bool Attached(const CUnitList& unit) { return (unit.rec.flags & unit_flags::kCarried) != 0; }

float Weight(const CUnitList& unit) { return unit.type != nullptr ? unit.type->weight * unit.rec.strength : 0.0f; }

// Calls `visit(member)` for each member of the unit's stack, in chain order, stopping at a broken
// link or after as many steps as there are units (counted under the units lock, so only for a
// stack that has members: most units carry none).
template <typename Visit>
void ForEachMember(CWorld& world, const CUnitList& unit, Visit&& visit) {
  uint32_t next = unit.rec.stackNext;
  if (next == 0) return;
  for (size_t steps = world.UnitCount(); steps > 0 && next != 0; --steps) {
    CUnitList* member = world.UnitByIdentity(next);
    // A chain that comes back to its head ends here; a loop among later members is cut only by the
    // step count.
    if (member == nullptr || member == &unit) return;
    visit(*member);
    next = member->rec.stackNext;
  }
}

float Load(CWorld& world, const CUnitList& unit, bool withOwnCargo, bool includeFree, bool includeAttached, int depth) {
  const float own = withOwnCargo ? CargoStock(unit.rec) : 0.0f;
  // A member's `stackNext` leads to its next sibling, so walking on from a carried unit would
  // count the rest of the same chain again.
  if (unit.rec.carrier != 0 || (!includeFree && !includeAttached) || depth >= kDeepestStack) return own;
  float load = own;
  ForEachMember(world, unit, [&](const CUnitList& member) {
    if (member.rec.strength <= 0.0f) return;
    if (Attached(member)) {
      if (includeAttached) load += Weight(member);
    } else if (includeFree) {
      load += Weight(member) + Load(world, member, true, true, true, depth + 1) + SupplyStock(member.rec);
    }
  });
  return load;
}

float Total(CWorld& world, const CUnitList& unit, bool withCargo, bool includeFree, bool includeAttached, int depth) {
  float total = Weight(unit);
  if (Attached(unit)) return total;
  total += SupplyStock(unit.rec) + (withCargo ? CargoStock(unit.rec) : 0.0f);
  if (unit.rec.carrier != 0 || depth >= kDeepestStack) return total;
  ForEachMember(world, unit, [&](const CUnitList& member) {
    // The flags choose among the direct members only; below them everything counts.
    if (Attached(member) ? includeAttached : includeFree) total += Total(world, member, true, true, true, depth + 1);
  });
  return total;
}

}  // namespace

float StackLoad(CWorld& world, const CUnitList& unit, bool withOwnCargo, bool includeFree, bool includeAttached) {
  return Load(world, unit, withOwnCargo, includeFree, includeAttached, 0);
}

float TotalWeight(CWorld& world, const CUnitList& unit, bool withCargo, bool includeFree, bool includeAttached) {
  return Total(world, unit, withCargo, includeFree, includeAttached, 0);
}

// Attached and free members count alike, and a member without a type takes no room.
float StackCarryLoad(CWorld& world, const CUnitList& unit) {
  float load = 0.0f;
  ForEachMember(world, unit, [&](const CUnitList& member) {
    if (member.type != nullptr) load += CarrySize(*member.type) * member.rec.strength;
  });
  return load;
}

float LoadAdjustedValue(CWorld& world, const CUnitList& unit) {
  if (unit.type == nullptr) return 0.0f;
  const UnitRecord& rec = unit.rec;
  const float value = unit.type->supplyCapacity * rec.strength;
  if (rec.carrier != 0 || CargoStock(rec) != 0.0f) return value;
  // With supply capacity 10, capacity 5, strength 4 and a load of 26, the value is 40 and the
  // spare 20 - 26 = -6, so 34 is left.
  const float spare = unit.type->capacity * rec.strength - StackLoad(world, unit, false, true, true);
  return spare < 0.0f ? std::max(value + spare, 0.0f) : value;
}

float StackValue(CWorld& world, const CUnitList& unit) {
  if (unit.rec.carrier != 0) return 0.0f;
  float value = 0.0f;
  ForEachMember(world, unit, [&](const CUnitList& member) { value += kStackValuePerElement * member.rec.strength; });
  return value;
}

bool CarriesUnits(CWorld& world, const CUnitList& unit) { return StackValue(world, unit) > 0.0f; }

float SettingFactor(const CUnitList& unit, bool confirmed) {
  const UnitOrders& orders = confirmed ? unit.rec.confirmedOrders : unit.rec.workingOrders;
  // A full strength of 10 gives 8 at setting 0, 4 at setting 2 and 0 at setting 4.
  return (0.8f - 0.2f * static_cast<float>(OrderSetting(orders, kLossSetting))) * unit.rec.fullStrength;
}
