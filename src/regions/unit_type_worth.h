#pragma once
// The weight of a unit type's category in what a deal is worth: deals value unit types with it, and
// so does the diplomacy screen's running total of a draft.
#include <array>
#include <cstdint>

// Weights of the unit categories 0..4.
inline constexpr std::array<float, 5> kUnitCategoryWeights = {3.0f, 2.0f, 0.5f, 1.0f, 0.0f};

inline float CategoryWeightOf(uint8_t category) {
  return category < kUnitCategoryWeights.size() ? kUnitCategoryWeights[category] : 0.0f;
}
