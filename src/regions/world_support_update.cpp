#include <algorithm>
#include <cmath>

#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"
#include "world/world_support.h"

namespace {

constexpr int kStandingEffect = 6;  // e6 of the social effects

float Limited(float x) { return std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f; }

// A region that takes part in the vote: active, and in the scenario while only those count.
bool Votes(const CWorld& world, const CRegion* region) {
  if (!RegionIsActive(region, false)) return false;
  const bool limited = (world.sessionSettings.optionFlags & session_options::kLimitInScenario) != 0;
  return !limited || (region->regionFlags & region_flags::kInScenario) != 0;
}

// What makes a region attractive to any voter, summed in this order.
float BaseAppeal(const CRegion& j) {
  float b = j.nationalStanding;
  b += j.internationalStanding;
  b += j.civApproval * 5.0f;
  b += j.milApproval;
  b += j.worldIntegrity * 2.0f;
  b += j.creditRating;
  b += j.tourismRating;
  b += j.socialEffects[kStandingEffect];
  b += j.loyalty;
  return b;
}

float Score(const CRegion& voter, const CRegion& candidate, float appeal) {
  const int i = voter.regionNumber;
  const int j = candidate.regionNumber;
  float score;
  if (i == j) {
    score = (appeal + 1.0f) * (voter.civApproval * 4.0f + 1.0f) + 3.0f;
  } else {
    score = 8.0f * Limited(voter.regard[j]) + 2.0f * Limited(candidate.regard[i]) + 2.0f * Limited(voter.opinion[j]) +
            Limited(candidate.opinion[i]) +
            (2.0f * candidate.internationalStanding + candidate.creditRating +
             std::max(0.0f, appeal - 5.0f * voter.tension[j]));
  }
  // A damaged value scores nothing rather than spreading into every region's support.
  return std::isfinite(score) && score > 0.0f ? score : 0.0f;
}

}  // namespace

void UpdateWorldSupport(CWorld& world) {
  WorldSupport& support = world.support;
  const int last = std::min(world.HighestSlot(), WorldSupport::kRegions - 1);
  for (int r = 1; r <= last; ++r) {
    support.previousValue[r] = support.value[r];
    support.previousShare[r] = support.share[r];
    support.previousRank[r] = support.rank[r];
    support.value[r] = support.share[r] = 0.0f;
    support.rank[r] = 0;
  }

  std::array<bool, WorldSupport::kRegions> candidate{};
  std::array<float, WorldSupport::kRegions> appeal{};
  for (int j = 1; j <= last; ++j) {
    const CRegion* region = world.PlayerRegion(j);
    candidate[j] = Votes(world, region) && region->parentRegion == 0;
    if (candidate[j]) appeal[j] = BaseAppeal(*region);
  }
  std::array<float, WorldSupport::kRegions> scores{};
  for (int i = 1; i <= last; ++i) {
    const CRegion* voter = world.PlayerRegion(i);
    if (!Votes(world, voter)) continue;
    float sum = 0.0f;
    for (int j = 1; j <= last; ++j) {
      scores[j] = candidate[j] ? Score(*voter, *world.PlayerRegion(j), appeal[j]) : 0.0f;
      sum += scores[j];
    }
    // A voter who favours nobody, or whose people are no usable number, gives no support.
    const float people = voter->refPopulation;
    if (!(sum > 0.0f) || !std::isfinite(sum) || !std::isfinite(people)) continue;
    for (int j = 1; j <= last; ++j) support.value[j] += scores[j] * (1.0f / sum) * people;
  }

  support.leadingRegion = 0;
  float best = 0.0f;
  float total = 0.0f;
  for (int r = 1; r <= last; ++r) total += support.value[r];
  for (int j = 1; j <= last; ++j) {
    if (!candidate[j]) continue;
    // Without any support in the world every share is 0.
    support.share[j] = total != 0.0f && std::isfinite(total) ? support.value[j] / total : 0.0f;
    if (support.value[j] > best) {
      support.leadingRegion = static_cast<uint32_t>(j);
      best = support.value[j];
    }
    support.rank[j] = 1;
    for (int k = 1; k < j; ++k) {
      if (!candidate[k]) continue;
      if (support.value[k] > support.value[j])
        ++support.rank[j];
      else
        ++support.rank[k];
    }
  }
}
