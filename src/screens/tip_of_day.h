#pragma once
// A tip of the day (rows 0..511, "TIPOFDAY" and "TIPOFDAYTEXT").
#include <cstdint>
#include <string>

inline constexpr int kTipOfDayCount = 512;
// The columns of a tip's values: 0 is not 0 while the tip is there; the department and the
// sub-department the tip is about (0: none), which its "Show me" opens.
inline constexpr int kTipPresentColumn = 0;
inline constexpr int kTipDepartmentColumn = 5;
inline constexpr int kTipSubDepartmentColumn = 6;

struct TipOfDayRow {
  int32_t values[7] = {};
  std::string title;
  std::string text;
};
