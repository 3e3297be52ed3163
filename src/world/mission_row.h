#pragma once
// The missions of base-bound units (order types 50 to 69, row = order type - 50): how many days a
// mission may last and the strength it takes from the unit sent out on it.
#include <array>
#include <cstdint>

inline constexpr int kMissionRowCount = 20;
inline constexpr uint32_t kFirstMissionOrderType = 50;

struct MissionRow {
  float durationDays = 10.0f;
  float strengthCost = 1.0f;
};

using MissionTable = std::array<MissionRow, kMissionRowCount>;

// The row of an order type; a type outside 50..69 uses row 0.
inline int MissionIndexOf(uint32_t orderType) {
  const uint32_t index = orderType - kFirstMissionOrderType;
  return index < static_cast<uint32_t>(kMissionRowCount) ? static_cast<int>(index) : 0;
}
