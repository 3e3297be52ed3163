// The daily growth of a region's GDP per head, with unemployment, inflation and the credit rating.
#include <algorithm>
#include <bit>

#include "regions/economy_inputs.h"
#include "regions/economy_math.h"

namespace {

using economy::Divide;
using economy::kDayFactor;
using economy::Root4;
using economy::Sqrt;

constexpr int kGovernmentGrowth = 1;
constexpr int kFullEmploymentEvent = 292;
constexpr float kHighestCredit = 1.5f;
constexpr float kLowestCredit = 0.0f;

// The factors are multiplied, so a single one at zero, such as literacy 0 or unemployment 1,
// brings the whole result to zero.
float GrowthFactor(const CRegion& r) {
  const float defcon = static_cast<float>(r.confirmed.defcon);
  // Crime is neutral at a rate of 42, and the cap of 1.9 keeps at least 0.1 under the root. The
  // defcon term is 1.0 at 2 and 0.88 at 5.
  const float f = Root4(r.techLevel * 0.01f) * Sqrt(2.0f - std::min(Root4(r.crimeRate / 42.0f), 1.9f)) *
                  Root4(r.internationalStanding + 0.4f) * Root4(r.nationalStanding + 0.1f) * Root4(r.envRating + 0.4f) *
                  Sqrt(r.tourismRating + 0.3f) * r.literacy * Root4(r.socialEffects[6] + 0.4f) * (1.0f - r.unemployment) *
                  Sqrt(2.0f - Sqrt(r.GetSpendingAverage(true) * 2.857143f)) * (1.08f - defcon * 0.04f) *
                  Root4(r.stability + 0.25f);
  // The caller takes a root of this, so a negative product must not get out.
  return std::max(f, 0.0f);
}

// The day's output per head from the day's income and the budget.
float OutputPerHead(const CRegion& r, float growth) {
  const RegionState& s = r.confirmed;
  // These are amounts of one day; they are multiplied by 365 below before the budget figures are
  // added.
  const float income = r.dayFacilityUpkeep + r.dayConstructionSpending + r.dayStructureUpkeep + r.dayExtraIncome[0] +
                       r.dayValue43268 + r.dayProgrammePaid + r.dayResearchPaid;
  const float total =
      (income * 365.0f + s.expenseTotal - r.GetWorldMarketDues(false) + s.productionValue - s.economyValue213) *
      (growth + 0.3f);
  // Without people there is no output per head: the region keeps yesterday's.
  return Divide(total, r.population, r.previousGdpc);
}

// Returns a multiplier close to 1 for the rating. With low inflation, output slightly under gdpc
// and defcon 3, the first steps give 1 - 0.0001 - 0.0009 = 0.999.
float CreditChange(const CRegion& r, float output) {
  const RegionState& s = r.confirmed;
  float c = r.inflation > 0.2f ? 0.99995f : r.inflation > 0.1f ? 0.9999f : 1.0f;
  if (output > r.gdpc)
    c += 0.001f;
  else if (output < 0.65f * r.gdpc)
    c -= 0.001f;
  else
    c -= 0.0001f;
  if (r.exports > r.imports)
    c += 0.0005f;
  else if (r.imports > 2.0f * r.exports && r.imports > r.gdp * 0.1f)
    c -= 0.001f;
  const float defcon = static_cast<float>(s.defcon);
  c -= defcon * defcon * 0.0001f;
  // The 0.01 band must be tested before the 0.002 band, or a full treasury would earn only the
  // small gain. Between gdp / 6000 and 0.002 of GDP nothing changes.
  if (r.treasury < r.gdp / 6000.0f)
    c -= 0.0001f;
  else if (r.treasury > r.gdp * 0.01f)
    c += 0.001f;
  else if (r.treasury > r.gdp * 0.002f)
    c += 0.0001f;
  if (s.budgetBalance > 0.0f)
    c += 0.001f;
  else if (s.incomeTotal > s.expenseTotal)
    c += 0.0005f;
  if (r.creditRating < 1.1f) {
    const float debt = r.loanPrincipal + r.nationalDebt;
    // Debt up to half of GDP costs 0.0015; debt equal to GDP costs 0.005 - 0.001 = 0.004.
    c -= std::max(Divide(debt, r.gdp, 0.0f) * 0.005f, 0.0025f) - 0.001f;
  }
  return c;
}

}  // namespace

void CRegion::UpdateGrowthAndCredit(CWorld& world) {
  const float worldGdpc = world.economy->worldGdpPerHead;
  const float g = Sqrt(GrowthFactor(*this)) * economy::Government(*this, kGovernmentGrowth);

  float o = OutputPerHead(*this, g);
  const float prev = previousGdpc;
  // Damps a jump to more than double by counting a million people at yesterday's level. With prev
  // 1000, o 4000 and a population of one million, the result is about 1833. Small regions stay
  // closest to yesterday.
  if (o > 2.0f * prev) {
    const float p = population;
    o = std::min(Divide((prev * 4.0f + o) / 3.0f * p + prev * 1000000.0f, p + 1000000.0f, prev), worldGdpc * 30.0f);
  }
  // Today's output has a weight of 1 in 90, so gdpc follows it slowly.
  gdpc = (gdpcGrowthWeight * prev + o + prev + gdpc * 88.0f) / 90.0f;
  gdp = gdpc * population;
  priceIndex = Sqrt(Divide(gdpc, worldGdpc, 0.0f) + 0.1f);

  // A day without a previous GDP per head to compare with counts as a day without change.
  const float ratio = Divide(o, prev, 1.0f);
  float u = unemployment;
  // Falling output raises unemployment and growth lowers it, at 2 parts in 60 a day. With ratio 1,
  // 0.08 becomes about 0.0794.
  u = ((u + 0.05f) / Sqrt(std::max(ratio, 0.0f) + 0.1f) + u * 58.0f) / 60.0f;
  if (priceIndex < 0.7f) {
    u = std::min(u, 1.0f - priceIndex);
  } else {
    if (u < 0.05f) {
      // Very low unemployment wears efficiency down day after day: at 0.02 the factor is 0.9936.
      prodEfficiency *= u * 0.18f + 0.99f;
      if (u < 0.03f)
        RaiseEvent(world, regionNumber, kFullEmploymentEvent, nullptr, std::bit_cast<uint32_t>(u), 0, 0, 0, 0, false);
    }
    if (u > 0.3f) {
      if (ratio < 0.7f) u = std::min(u, 1.0f - ratio);
      if (u > 0.9f) u = 0.9f;
    }
  }
  unemployment = u;

  float i = Root4(Divide(gdpc, prev, 1.0f)) - 1.0f - (u - 0.08f);
  // Softens low or negative values: -0.05 becomes about -0.001, and 0 becomes about 0.025.
  if (i < 0.05f) i = Sqrt(1.05f - i) - 1.0f + i;
  inflation = i;
  // Everything above needs the old value, kept in prev. The stability line below reads the new
  // one.
  previousGdpc = prev * (1.0f + inflation * kDayFactor);

  // gdpc, gdp and inflation are already today's here, so output is compared with the new gdpc.
  const float c = CreditChange(*this, o);
  float rating = creditRating;
  // Above 1 the rating gains only by the root of the change. Elsewhere the small constant lets a
  // rating of 0 climb again.
  if (rating > 1.0f && c > 1.0f)
    rating = rating < kHighestCredit ? Sqrt(c) * rating : kHighestCredit;
  else
    rating = rating * c + 0.00005f;
  creditRating = std::clamp(economy::FiniteOr(rating, kLowestCredit), kLowestCredit, kHighestCredit);

  // Stability keeps 48 parts in 50 of its old value.
  stability = (Sqrt(Divide(gdpc, previousGdpc, 1.0f)) + g * g + stability * 48.0f) * 0.02f;
}
