#include "regions/military_ratings.h"

#include "regions/economy_math.h"
#include "regions/region_values.h"
#include "world/region.h"
#include "world/world.h"

namespace {

using economy::Sqrt;

constexpr float kOneSixth = 0.16666667f;
constexpr float kSharedBasesFirst = 0.12f;
constexpr float kSharedBasesSecond = 0.1f;
constexpr uint8_t kSharedBases = 0x1;  // base-sharing bit

// A strength total counts by its square root above 1, and its root once more, offset by 0.01.
// Totals below 0 count as 0: a root never turns into NaN in the record.
float StrengthTerm(float total) {
  const float counted = total > 1.0f ? Sqrt(total) : total;
  return Sqrt(counted + 0.01f);
}

}  // namespace

void UpdateMilitaryRatings(const CWorld& world, CRegion& region) {
  const float s1 = StrengthTerm(region.strengthTotals[0]);
  const float s2 = StrengthTerm(region.strengthTotals[1]);
  const float p = region.status == region_status::kActiveHuman
                      ? 0.3f * static_cast<float>(world.sessionSettings.difficulty[0])
                      : 0.6f;
  const float g = GovernmentFactor(region.govType, government_factor::kMilitarySalaries);
  const float m = region.ratingInputs[0], r = region.ratingInputs[1];
  const float c = region.ratingInputs[2], d = region.ratingInputs[3];
  const bool shared = (region.baseSharing & kSharedBases) != 0;
  region.militaryRatings[0] =
      (m * 0.5f * g + 0.6f + r * 0.1f + (2.2f - p + s1 * 1.6f + s2)) * kOneSixth + (shared ? kSharedBasesFirst : 0.0f);
  region.militaryRatings[1] = (Sqrt(c) + s2 * 1.6f + s1 * 0.8f + Sqrt(d)) * 0.2f + (shared ? kSharedBasesSecond : 0.0f);
}
