#pragma once
// The cabinet tables of the game data: priorities and concerns of each of the six cabinet groups,
// by priority 1..31 ("CABPRIORITIES", "CABPRIORITIESTEXT", "CABCONCERNS").
#include <array>
#include <cstdint>
#include <string>

inline constexpr int kCabinetGroupCount = 6;
inline constexpr int kCabinetPriorityCount = 32;  // 1..31 are used

struct CabinetPriorityRow {
  int32_t postMask = 0;     // column 0; a non-zero value becomes 1 << priority when read
  int32_t weight = 0;       // column 1
  int32_t concernMask = 0;  // column 2; becomes 1 << (its value mod 32) when read
  std::array<std::string, 4> texts;
};

struct CabinetConcernRow {
  uint32_t concerns = 0;
};
