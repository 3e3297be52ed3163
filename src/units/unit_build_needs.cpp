/*
 * Works out how long a unit takes to build and what one building day costs in products and money.
 * A day's cost is a share of the unit's full values, the rate over the starting remainder. Neither
 * the unit nor the world is changed.
 */
#include "units/unit_build_needs.h"

#include <cmath>

#include "units/unit_type_value.h"
#include "units/unit_value_model.h"
#include "world/region_factors.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr float kWorkScale = 1000.0f;
constexpr float kValueOffset = 0.09f;
constexpr uint8_t kGroundCategory = 0;

// The unit's value of a per-element amount, as the value model takes one.
float ValueOf(float perElement, float strength, float classScale) {
  // Returns before the offset is added, so an amount of zero stays zero instead of becoming 0.09.
  if (perElement == 0.0f) return 0.0f;
  const float value = perElement * strength + kValueOffset;
  // With 2 per element, strength 4 and class scale 16, the 8.09 is doubled to 16.18.
  return classScale > strength ? std::sqrt(classScale / strength) * value : value;
}

}  // namespace

float UnitBuildWork(const UnitType& type, float strength) {
  const float amount = type.baseValue * strength / kWorkScale;
  return amount > 0.0f ? std::sqrt(amount) : 0.0f;
}

float StartingBuildRemainder(const UnitType& type, float strength) { return UnitBuildWork(type, strength) + 1.0f; }

UnitBuildDay UnitBuildDayNeeds(const CWorld& world, const CUnitList& unit, float rate) {
  UnitBuildDay day;
  const UnitType* type = unit.type;
  const float strength = unit.rec.strength;
  if (type == nullptr || strength <= 0.0f) return day;
  // The remainder is at least 1, so the division is sound: base value 500 and strength 8 give work
  // 2, remainder 3 and, at rate 1, a share of a third.
  float share = rate / StartingBuildRemainder(*type, strength);
  if (unit.rec.category == kGroundCategory && unit.rec.owner < kPlayerSlotCount)
    share *= world.regionFactors.Row(unit.rec.owner)[kLandConsumptionFactor];
  const float classScale = UnitTypeClassScale(world, *type);
  // Money is the type's kind-0 value, product p its kind p + 1 value (units/unit_value_model.h).
  for (int p = 0; p < kBuildProducts; ++p)
    day.products[p] = ValueOf(TypeValueOfKind(*type, p + 1), strength, classScale) * share;
  day.money = ValueOf(TypeValueOfKind(*type, 0), strength, classScale) * share;
  return day;
}
