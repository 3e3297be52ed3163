#pragma once
// A spotting row of the game data (rows 0..599, "SPOTTING").
#include <cstdint>

inline constexpr int kSpottingRowCount = 600;

struct SpottingRow {
  float range = 0;
  int32_t value = 0;
};
