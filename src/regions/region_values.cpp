// The constant tables of the region economy and the value functions that need no region.
#include "regions/region_values.h"

#include <algorithm>
#include <cmath>

#include "platform/float_mode.h"
#include "world/game_data_records.h"

namespace {

// Rows: government types 0..7; columns 0..10 (column 10 is not used and stays 0).
constexpr float kGovernmentFactors[kGovernmentTypeCount][kGovernmentFactorCount] = {
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
    {1.0f, 1.0f, 1.0f, 0.4f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
    {1.0f, 1.0f, 1.0f, 1.5f, 1.5f, 1.0f, 1.0f, 1.0f, -1.0f, 1.2f, 0.0f},
    {0.5f, 0.7f, 0.8f, 1.5f, 2.0f, 0.5f, 0.5f, 0.5f, -2.0f, 1.5f, 0.0f},
    {0.7f, 0.9f, 0.9f, 2.0f, 1.4f, 0.5f, 1.0f, 0.7f, -2.0f, 2.0f, 0.0f},
    {1.0f, 1.0f, 1.0f, 1.5f, 1.5f, 1.0f, 1.0f, 1.0f, -1.0f, 1.2f, 0.0f},
    {1.0f, 0.9f, 0.9f, 2.0f, 2.0f, 0.5f, 1.0f, 0.7f, -1.0f, 1.0f, 0.0f},
    {0.7f, 0.9f, 0.9f, 2.0f, 1.4f, 0.5f, 1.0f, 0.7f, -2.0f, 2.0f, 0.0f},
};

constexpr float kUnitCategoryWeights[] = {3.0f, 2.0f, 0.5f, 1.0f, 0.0f};

constexpr int kHighestTimeBand = 3;

}  // namespace

float GovernmentFactor(int govType, int column) {
  if (column < 0 || column >= kGovernmentFactorCount) return 0.0f;
  if (govType < 0 || govType >= kGovernmentTypeCount) govType = 0;
  return kGovernmentFactors[govType][column];
}

float GovernmentRecruitFactor(int govType) {
  // Recruiting fills the reserve; with the stored signs every recruit would drain it instead.
  return std::fabs(GovernmentFactor(govType, government_factor::kRecruits));
}

float UnitCategoryWeight(int category) {
  constexpr int count = static_cast<int>(std::size(kUnitCategoryWeights));
  return category >= 0 && category < count ? kUnitCategoryWeights[category] : 0.0f;
}

float GetLevelValue(int level) { return 20.0f * static_cast<float>(level) + 90.0f; }

int GetItemTimeBand(const TechRecord& tech) {
  const float weight = tech.category < 2 ? 0.1f : 1.0f;
  // The four values from the cost field on: cost, time and the first two value columns.
  const float c0 = tech.cost;
  const float c1 = tech.time;
  const float c2 = tech.values36[0];
  const float c3 = tech.values36[1];
  float band = 2.0f - (190.0f - static_cast<float>(tech.levelByte)) * 0.01f;
  band = band * weight;
  band = band * (c2 + 1.0f);
  band = band * (c3 + 1.0f);
  band = band * c0;
  band = band / 365.0f;
  band = band * c1;
  band = band * 2.5e-10f;
  // Rounded in the game's (truncating) mode; NaN and huge values land on the limits.
  return std::clamp(platform::TruncateToInt32(band), 0, kHighestTimeBand);
}
