#pragma once
// The tables that steer the computer players' building and weighting, read in line order:
// "BUILDSEQUENCE" (9 rows), "UNITWEIGHTING" (44), "MISSILEWEIGHTING" (8), "AIREQRESPONSE" (20).
#include <cstdint>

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

struct AiRequestResponseRow {
  int32_t values[24] = {};
};
