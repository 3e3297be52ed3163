#pragma once
// A training level of the game data (rows 1..29, "TRAINING" and "TRAININGTEXT").
#include <cstdint>
#include <string>

inline constexpr int kTrainingRowCount = 30;

struct TrainingRow {
  float factors[2] = {};   // columns 0 and 1
  uint32_t word = 0;       // column 2
  float factors3[2] = {};  // columns 3 and 4
  std::string name;
  std::string description;
};
