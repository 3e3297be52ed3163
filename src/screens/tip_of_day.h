#pragma once
// A tip of the day (rows 0..511, "TIPOFDAY" and "TIPOFDAYTEXT").
#include <cstdint>
#include <string>

inline constexpr int kTipOfDayCount = 512;

struct TipOfDayRow {
  int32_t values[7] = {};
  std::string title;
  std::string text;
};
