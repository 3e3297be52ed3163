#pragma once
// The tables that steer the computer players' building and weighting, read in line order:
// "BUILDSEQUENCE" (9 rows), "UNITWEIGHTING" (44), "MISSILEWEIGHTING" (8), "AIREQRESPONSE" (20).
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kBuildSequenceRows = 9;
inline constexpr int kUnitWeightingRows = 44;
inline constexpr int kMissileWeightingRows = 8;
inline constexpr int kAiRequestResponseRows = 20;

struct BuildSequenceRow {
  uint32_t steps[16] = {};
};

struct AiWeightRow {
  float weights[30] = {};
};

// "UNITWEIGHTING" holds table A for the unit classes 0..21 and then table B for the same classes;
// "MISSILEWEIGHTING" holds the tables of the four roles the same way. A row weighs attributes 1..29
// of a type (its entry 0 is not used).
inline constexpr int kWeightedClasses = 22;
inline constexpr int kWeightedRoles = 4;
inline constexpr int kAttributeWeights = 30;

// A table's row, or null outside it.
inline const AiWeightRow* WeightRowAt(const std::vector<AiWeightRow>& rows, int index) {
  return index >= 0 && static_cast<size_t>(index) < rows.size() ? &rows[static_cast<size_t>(index)] : nullptr;
}

// The weights of a choice between the two tables: A x (1 - q) + B x q, a missing row weighing 0.
inline void MixWeightRows(const AiWeightRow* a, const AiWeightRow* b, float q, float (&weights)[kAttributeWeights]) {
  for (int i = 0; i < kAttributeWeights; ++i)
    weights[i] = (a != nullptr ? a->weights[i] : 0.0f) * (1.0f - q) + (b != nullptr ? b->weights[i] : 0.0f) * q;
}

struct AiRequestResponseRow {
  int32_t values[24] = {};
};
