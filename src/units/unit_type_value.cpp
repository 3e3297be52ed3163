#include "units/unit_type_value.h"

#include <iterator>

#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr float kValueOffset = 0.09f;
constexpr uint8_t kDoubledGroup = 12;
constexpr uint8_t kDoubledClass = 14;

}  // namespace

float UnitTypeClassScale(const CWorld& world, const UnitType& type) {
  if ((type.typeFlags & unit_type_flags::kFixedScale) != 0) return 1.0f;
  if (world.economy == nullptr) return 1.0f;
  const auto& defaults = world.economy->battStrDefault;
  if (type.group == kDoubledGroup && type.classIndex == kDoubledClass) return 2.0f * defaults[kDoubledClass];
  return type.classIndex < std::size(defaults) ? defaults[type.classIndex] : 1.0f;
}

float UnitTypeValueAgainst(const CWorld& world, const UnitType& type, int kind, float scale, int /*regionNumber*/) {
  const float value = kind == 0 ? type.baseValue : 0.0f;
  if (value == 0.0f) return 0.0f;
  if (scale == 0.0f) scale = UnitTypeClassScale(world, type);
  return value * scale + kValueOffset;
}

float UnitCostValue(const CUnitList& unit) {
  return unit.type != nullptr ? static_cast<float>(unit.type->costWord) * unit.rec.strength : 0.0f;
}
