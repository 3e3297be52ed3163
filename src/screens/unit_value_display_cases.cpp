// The bound unit type's name (424, hidden without a type), and the values of the bound unit, or of
// the bound unit type where no unit is bound: 433 the scaled base
// value, 440 the cost, 447 and 463 the scaled value, 448 the value against kind 3, 449 the attack
// figure, 468 the load-adjusted value, 471 the stack value (hidden without a unit). A unit's
// strength, stocks and stack change with each tick, so they are read under the simulation lock.
#include "screens/unit_value_display_cases.h"

#include <mutex>

#include "units/unit_stack_values.h"
#include "units/unit_type_value.h"
#include "units/unit_value_model.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kCargoKind = 3;

int LocalRegionNumber(const CWorld& world) {
  return world.localRegion != nullptr ? world.localRegion->regionNumber : 0;
}

// Runs `show(world, type)` with the simulation lock held when a type is bound.
template <typename Show>
void WithType(DisplayCall& call, Show&& show) {
  const UnitType* type = call.sources.unitType;
  if (type == nullptr) return;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  show(world, *type);
}

void TypeName(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  call.visible = type != nullptr;
  if (type != nullptr) call.HandText(type->name);
}

void ScaledBase(DisplayCall& call) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    const float value = ScaledBaseValue(world, type, 0.0f);
    call.visible = value > 0.0f;
    call.HandFloat(value);
  });
}

void Cost(DisplayCall& call) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    CUnitList* unit = call.sources.unit;
    call.HandFloat(unit != nullptr ? UnitCostValue(*unit)
                                   : static_cast<float>(type.costWord) * UnitTypeClassScale(world, type));
  });
}

template <bool LocalRegion>
void ScaledValue(DisplayCall& call) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    const int region = LocalRegion ? LocalRegionNumber(world) : call.sources.shownRegion;
    call.HandFloat(type.ValueWithScale(world, 0.0f, LocalRegion, region));
  });
}

void CargoKindValue(DisplayCall& call) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    call.HandFloat(UnitTypeValueAgainst(world, type, kCargoKind, 0.0f, call.sources.shownRegion));
  });
}

void Attack(DisplayCall& call) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    CUnitList* unit = call.sources.unit;
    call.HandFloat(unit != nullptr ? DisplayAttack(world, *unit)
                                   : TypeDisplayValue(world, type, LocalRegionNumber(world)));
  });
}

void LoadAdjusted(DisplayCall& call) {
  WithType(call, [&](CWorld& world, const UnitType& type) {
    CUnitList* unit = call.sources.unit;
    call.HandFloat(unit != nullptr ? LoadAdjustedValue(world, *unit)
                                   : type.supplyCapacity * UnitTypeClassScale(world, type));
  });
}

void Stack(DisplayCall& call) {
  CUnitList* unit = call.sources.unit;
  call.visible = unit != nullptr;
  if (unit == nullptr) return;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  call.HandFloat(StackValue(world, *unit));
}

constexpr CaseEntry kCases[] = {
    {424, TypeName},           {433, ScaledBase},     {440, Cost},
    {447, ScaledValue<false>}, {448, CargoKindValue}, {449, Attack},
    {463, ScaledValue<true>},  {468, LoadAdjusted},   {471, Stack},
};

}  // namespace

std::span<const CaseEntry> UnitValueDisplayCases() { return kCases; }
