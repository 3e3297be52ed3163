#pragma once
// What the daily economy reads beside a region's own record: its economy coefficients, the world
// economy table and the government-type factors.
#include "regions/region_values.h"
#include "world/region.h"
#include "world/world.h"

namespace economy {

inline constexpr int kProducts = 11;
inline constexpr int kSocialEffects = 8;

// T(k), k = -18..109: coefficient 18 + k of the region's row of 128 (1.0 unless data changed it).
inline float Coefficient(const CWorld& world, const CRegion& region, int k) {
  return world.regionFactors.Row(region.regionNumber)[static_cast<size_t>(18 + k)];
}

// G(column) for the region's "govtype".
inline float Government(const CRegion& region, int column) { return GovernmentFactor(region.govType, column); }

inline const WorldMarketRow& MarketRow(const CWorld& world, int product) {
  return world.economy->rows[static_cast<size_t>(product)];
}

inline float SumOfSocialEffects(const CRegion& region) {
  float sum = 0.0f;
  for (const float e : region.socialEffects) sum += e;
  return sum;
}

}  // namespace economy
