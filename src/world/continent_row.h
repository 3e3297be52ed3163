#pragma once
// A continent of the game data (rows 1..15, "CONTINENTS").
#include <cstdint>
#include <string>

inline constexpr int kContinentCount = 16;

struct ContinentRow {
  std::string name;
  int32_t value = 0;
};
