// 1759: the bound type's value at its class scale for the region shown; 1760: its scaled base value;
// 1761: its value against the target kind "obUdef" names; 1874, 1875: the first two weighted by the
// type's category (3, 2, 0.5, 1, none). 1774: the bound unit's total weight with its cargo and the
// members it carries. A type's value reads the regions' technology factors and a unit's weight its
// stocks and stack, which change with each tick: both are read under the simulation lock.
#include "screens/unit_type_value_display_cases.h"

#include <mutex>

#include "gui/gui_object.h"
#include "regions/region_values.h"
#include "units/unit_stack_values.h"
#include "units/unit_type_value.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// The type's own class scale stands for a scale of 0.
constexpr float kClassScale = 0.0f;

enum class TypeValue { kScaled, kBase, kAgainstKind, kWeightedScaled, kWeightedBase };

template <TypeValue Value>
void BoundTypeValue(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  if (type == nullptr) return;
  CWorld& world = call.context.world;
  const int region = call.sources.shownRegion;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  const float weight = UnitCategoryWeight(type->category);
  switch (Value) {
    case TypeValue::kScaled:
      call.HandFloat(type->ValueWithScale(world, kClassScale, false, region));
      break;
    case TypeValue::kBase:
      call.HandFloat(ScaledBaseValue(world, *type, kClassScale));
      break;
    case TypeValue::kAgainstKind:
      call.HandFloat(UnitTypeValueAgainst(world, *type, call.object.udef, kClassScale, region));
      break;
    case TypeValue::kWeightedScaled:
      call.HandFloat(type->ValueWithScale(world, kClassScale, false, region) * weight);
      break;
    case TypeValue::kWeightedBase:
      call.HandFloat(ScaledBaseValue(world, *type, kClassScale) * weight);
      break;
  }
}

void TotalUnitWeight(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  if (unit == nullptr) return;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  call.HandFloat(TotalWeight(world, *unit, true, true, true));
}

constexpr CaseEntry kCases[] = {
    {1759, BoundTypeValue<TypeValue::kScaled>},         {1760, BoundTypeValue<TypeValue::kBase>},
    {1761, BoundTypeValue<TypeValue::kAgainstKind>},    {1774, TotalUnitWeight},
    {1874, BoundTypeValue<TypeValue::kWeightedScaled>}, {1875, BoundTypeValue<TypeValue::kWeightedBase>},
};

}  // namespace

std::span<const CaseEntry> UnitTypeValueDisplayCases() { return kCases; }
