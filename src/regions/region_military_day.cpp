// The daily update of a region's social effects, readiness and treasury: the day's budget balance,
// overdraft interest, tourism, the alert level and military morale.
#include <algorithm>
#include <mutex>

#include "regions/economy_inputs.h"
#include "regions/economy_math.h"
#include "regions/world_day_passes.h"

namespace {

using economy::kDayFactor;
using economy::Sqrt;

// Only the top is capped here; SmoothedEffect sets no floor of its own.
constexpr float kHighestEffect = 2.0f;

// Yesterday's effect keeps 59 of 60 parts, so a new spending level takes hold over many days. At
// or below a level of 0.25 it keeps 58 parts, so the effect settles at half of the added terms:
// level 0 with coefficient 1 ends near 0.05 / 2 = 0.025.
float SmoothedEffect(float effect, float level, float coefficient) {
  float next;
  if (level > 1.0f)
    next = (effect * 59.0f + economy::Root8(level) * coefficient) / 60.0f;
  else if (level > 0.25f)
    next = (effect * 59.0f + coefficient * level) / 60.0f;
  else
    next = (effect * 58.0f + level + coefficient * std::max(Sqrt(level) * 0.5f, 0.05f)) / 60.0f;
  return std::min(next, kHighestEffect);
}

// A spending level above 1 counts by its square root.
float Dampened(float level) { return level > 1.0f ? Sqrt(level) : level; }

}  // namespace

void CRegion::UpdateMilitaryCosts(CWorld& world) {
  UpdateSocialCostRates(world);
  RegionState& s = confirmed;
  for (int k = 0; k < economy::kSocialEffects; ++k)
    socialEffects[k] = SmoothedEffect(socialEffects[k], s.socialSpending[k], economy::Coefficient(world, *this, 82 + k));

  s.defcon = DefconWithinWarLimits(s.warSet, s.defcon);
  if (IsNeutralToBlocs()) s.defcon = WorldTensionLevel(world);
  {
    // The lock covers just the one write that brings the working copy to the same alert level.
    std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
    working.defcon = s.defcon;
  }
  UpdateMilitaryCostScale(true);
  ComputeEconomyTotals(world, true);

  treasury += s.budgetBalance * kDayFactor + dayInterestReceived - dayInterestPaid;
  if (treasury < 0.0f) {
    // The treasury is negative here, so the interest comes out positive: a primeRate of 0.05 and a
    // treasury of -1000 give 100. The treasury pays only the day's share of it, while the balance
    // drops by the full 100.
    const float interest = -(world.economy->primeRate * treasury * 2.0f);
    overdraftInterest = interest;
    treasury -= interest * kDayFactor;
    s.budgetBalance -= interest;
  } else {
    overdraftInterest = 0.0f;
  }

  const float defcon = static_cast<float>(s.defcon);
  const float tourism = tourismRating;
  tourismRating = (worldIntegrity + internationalStanding + envRating * 2.0f + socialEffects[6] +
                   (4.0f - defcon) * 0.25f * tourism * 3.0f + tourism * 10.0f) *
                  0.05f;

  const float x = Sqrt(Dampened(s.milSpendMaint) + 0.01f) * (defcon * 0.2f + 0.1f) * Sqrt(Dampened(s.milSpendSalary) + 0.01f);
  // The level climbs by a thirtieth of the gap but falls by a tenth: from 0 towards 3 it reaches
  // 0.1, from 3 towards 0 it drops to 2.7.
  alertLevel = x > alertLevel ? (alertLevel * 29.0f + x) / 30.0f : (alertLevel * 9.0f + x) / 10.0f;

  const float v = std::min(Sqrt(s.milSpendMaint), 2.0f) + x + std::min(Sqrt(s.milSpendSalary), 2.0f);
  // Morale drifts towards v / 2, so v = 2 is needed to hold it at 1. At 0.2 or below, a v of 2 or
  // less leaves it unchanged.
  if (v > 2.0f || militaryMorale > 0.2f) militaryMorale = (militaryMorale * 198.0f + v) * 0.005f;
  militaryMorale = std::min(militaryMorale, 1.0f);
  if (treasury < 0.0f) {
    militaryMorale *= 0.999f;
    stability *= 0.999f;
  }
}
