/*
 * Pure arithmetic that turns a hex's bytes and population into the multipliers and resource levels
 * of its output; nothing is stored, so the functions need no order of calls.
 */
#include "regions/hex_development.h"

#include <algorithm>

#include "world/hex_cell.h"

namespace {

constexpr float kOpenDevelopmentRate = 0.0026666666f;
constexpr float kOpenDevelopmentBase = 0.6666666f;
constexpr float kWornDevelopmentRate = 0.008f;
constexpr float kLevelRate = 0.004166667f;
constexpr float kThird = 0.33333334f;
constexpr int kResourceProductCount = 8;
constexpr float kSmallPopulation = 500.0f;
constexpr float kSmallPopulationRate = 0.0016f;
constexpr float kSmallPopulationBase = 0.2f;

}  // namespace

float HexDevelopmentFactor(const HexCell& hex, uint8_t development, bool ownerHoldsIt) {
  // Development 125 gives 1 in both forms when the level counts in full: 125 * 0.0026667 + 0.6667,
  // or (1 + 1 + 1) / 3.
  if ((hex.LoadOccupancy() & hex_occupancy::kSecondWearForm) == 0)
    return development * kOpenDevelopmentRate + kOpenDevelopmentBase;
  const float level = ownerHoldsIt ? std::min(hex.level * kLevelRate, 1.0f) : 0.0f;
  return (development * kWornDevelopmentRate + level + 1.0f) * kThird;
}

float TerrainPopulationShare(float population) {
  return population < kSmallPopulation ? population * kSmallPopulationRate + kSmallPopulationBase : 1.0f;
}

int HexResourceLevel(uint32_t entry, int product) {
  if (product < 0 || product >= kResourceProductCount) return 0;
  // Two bits per product: product 3 sits in bits 6-7.
  return (HexResourceLevels(entry) >> (2 * product)) & 0x3;
}
