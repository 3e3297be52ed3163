#pragma once
// The weights a unit type is worth by in a deal: its class scale (its base strength) and the weight
// of its category. Deals value with them, and so does the diplomacy screen's running total.
#include <array>
#include <cstddef>
#include <cstdint>

#include "world/unit_type.h"
#include "world/world.h"

// Weights of the unit categories 0..4.
inline constexpr std::array<float, 5> kUnitCategoryWeights = {3.0f, 2.0f, 0.5f, 1.0f, 0.0f};

inline float CategoryWeightOf(uint8_t category) {
  return category < kUnitCategoryWeights.size() ? kUnitCategoryWeights[category] : 0.0f;
}

// 1 for a one-element type, else the economy's default battle strength of the type's class (twice
// the special class's for that class of group 12).
inline float ClassScaleOf(const CWorld& world, const UnitType& type) {
  constexpr uint32_t kTypeFixedScale = 0x1000;
  if ((type.typeFlags & kTypeFixedScale) != 0) return 1.0f;
  if (world.economy == nullptr) return 0.0f;
  const auto& scales = world.economy->battStrDefault;
  constexpr size_t kSpecialClass = 14;
  if (type.group == 12 && type.classIndex == kSpecialClass) return 2.0f * scales[kSpecialClass];
  return type.classIndex < std::size(scales) ? scales[type.classIndex] : 0.0f;
}
