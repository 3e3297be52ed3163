#pragma once
// The missions of base-bound units (order types 50 to 69, row = order type - 50): how many days a
// mission may last and the strength it takes from the unit sent out on it. They are the first 20
// rows of the game data's "TRAINING" table (`CWorld::training`, whose texts name them): column 0 the
// days, column 3 the strength cost. The file's rows are numbered from 1, so row 0 (order type 50, and
// every order type outside 50..69) stays empty: a mission of 0 days that costs nothing.
#include <cstdint>

#include "world/training_row.h"

inline constexpr int kMissionRowCount = 20;
inline constexpr uint32_t kFirstMissionOrderType = 50;

struct MissionRow {
  float durationDays = 0.0f;
  float strengthCost = 0.0f;
};

// The row of an order type; a type outside 50..69 uses row 0.
inline int MissionIndexOf(uint32_t orderType) {
  const uint32_t index = orderType - kFirstMissionOrderType;
  return index < static_cast<uint32_t>(kMissionRowCount) ? static_cast<int>(index) : 0;
}

inline MissionRow MissionRowOf(const TrainingRow& row) { return {row.factors[0], row.factors3[0]}; }

// The values a mission row stores for a mission of `days` costing `cost`.
inline void StoreMissionRow(TrainingRow& row, float days, float cost) {
  row.factors[0] = days;
  row.factors3[0] = cost;
}
