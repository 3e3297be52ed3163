/*
 * Works out a unit type's class scale, its scaled base value and its range against a target kind,
 * plus a unit's cost by strength. The class scale is the shared yardstick: ScaledBaseValue takes
 * it as the default scale and again to decide whether a smaller scale is raised. AgedValue stands
 * apart and works on the type's stored ranges. Nothing here changes the world, the type or the
 * unit.
 */
#include "units/unit_type_value.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "units/range_curve.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint8_t kDoubledGroup = 12;
constexpr uint8_t kDoubledClass = 14;
constexpr float kLeastScaledValue = 2.0f;
constexpr uint32_t kOwnerScalesRanges = 1u << 2;  // type flag
constexpr uint32_t kRangeFactorAlt = 1u << 3;     // type flag: the owner's second range factor applies
constexpr size_t kRangeFactor = 126;              // region effect codes
constexpr size_t kRangeFactorSecond = 122;
constexpr float kRangeCurveStep = 0.0025f;
constexpr float kRangeCurveLimit = 400.0f;
constexpr uint8_t kAirCategory = 1;
constexpr uint8_t kEliteClass = 8;

}  // namespace

float UnitTypeClassScale(const CWorld& world, const UnitType& type) {
  if ((type.typeFlags & unit_type_flags::kFixedScale) != 0) return 1.0f;
  if (world.economy == nullptr) return 1.0f;
  const auto& defaults = world.economy->battStrDefault;
  if (type.group == kDoubledGroup && type.classIndex == kDoubledClass) return 2.0f * defaults[kDoubledClass];
  return type.classIndex < std::size(defaults) ? defaults[type.classIndex] : 1.0f;
}

float UnitCostValue(const CUnitList& unit) {
  return unit.type != nullptr ? static_cast<float>(unit.type->costWord) * unit.rec.strength : 0.0f;
}

float ScaledBaseValue(const CWorld& world, const UnitType& type, float scale) {
  const float classScale = UnitTypeClassScale(world, type);
  if (scale == 0.0f) scale = classScale;
  // With base value 50, class scale 4 and scale 1, k is 2 and the result 100 instead of 50. A
  // scale of 0 has already become the class scale, so the division never meets 0.
  const float k = classScale > scale ? std::sqrt(classScale / scale) : 1.0f;
  return std::max(type.baseValue * scale * k, kLeastScaledValue);
}

float AgedValue(const CWorld& world, const UnitType& type, int index, int regionSlot) {
  if (index < 0 || index >= static_cast<int>(std::size(type.agedValues))) return 0.0f;
  float value = type.agedValues[index];
  if (value == 0.0f) return 0.0f;
  const bool ownerScales = (type.typeFlags & kOwnerScalesRanges) != 0;
  if (ownerScales || (type.category == kAirCategory && type.classIndex != kEliteClass) || index != 0)
    value = OnRangeCurve(world, value, kRangeCurveStep, kRangeCurveLimit);
  // The curve comes first, so the owner's factor multiplies the curved range. Slot 0 and slots out
  // of range leave it unscaled.
  if ((index == 0 || index == 2) && regionSlot >= 1 && regionSlot < kPlayerSlotCount && ownerScales) {
    const size_t code = (type.typeFlags & kRangeFactorAlt) != 0 ? kRangeFactorSecond : kRangeFactor;
    value *= world.regionFactors.Row(regionSlot)[code];
  }
  return value;
}
