// The daily update of a region's people: the day's population sums, literacy, crime, births and
// deaths, migration, the reserve of manpower and stability.
#include <algorithm>

#include "regions/economy_inputs.h"
#include "regions/economy_math.h"

namespace {

using economy::Divide;
using economy::kDayFactor;
using economy::Sqrt;

constexpr float kCrimeLowest = 1.0f;
constexpr float kCrimeHighest = 1000.0f;
// A social effect at 0 would divide the crime rate by 0; it counts as this little instead, which
// already drives the rate to its highest value.
constexpr float kSmallestEffect = 0.001f;
constexpr float kReserveCap = 25000.0f;
constexpr int kGovernmentContentment = 7;

// Sums how far each rating lies from a neutral value, so a region that is neutral everywhere
// scores near 0 and bad ratings push the score below it. UpdateEconomyRates uses the score for
// migration and stability.
float Contentment(const CRegion& r, float landArea) {
  const RegionState& s = r.confirmed;
  const float* e = r.socialEffects;
  const float defcon = static_cast<float>(s.defcon);
  const float wealthRatio = Divide(r.gdpc, r.previousGdpc, 1.0f);
  // At 85 people per unit of area the density is 1 and its root cancels the leading 1 in the next
  // term; denser regions lose score.
  const float density = Divide(Divide(r.population, landArea + 1.0f, 0.0f), 85.0f, 0.0f);
  const float standing = 1.0f - economy::Root4(density) + (r.nationalStanding - 0.65f) + (r.internationalStanding - 0.65f) +
                         (r.treatyIntegrity - 0.65f) / 3.0f + (r.stability - 0.65f) * 2.0f + (r.envRating - 0.65f) * 0.5f +
                         (r.tourismRating - 0.65f) * 0.5f + (r.literacy - 0.9f) / 3.0f + (1.0f - r.crimeRate / 30.0f) * 0.5f;
  float h = economy::Government(r, kGovernmentContentment) + 1.0f - r.GetEconomyIndex(true) * 2.857143f +
            (1.0f - r.GetSpendingAverage(true) * 2.5f) * 2.0f + (Sqrt(wealthRatio) - 1.0f) * 4.0f + standing +
            Sqrt(r.priceIndex) - 1.0f + (0.08f - r.unemployment) * 6.0f - (defcon - 1.0f) * 0.5f +
            (r.milApproval - 0.5f) + (r.worldIntegrity - 0.5f) * 2.0f;
  for (int k = 0; k < economy::kSocialEffects; ++k) h += (e[k] - 0.5f) * 2.0f;
  return h;
}

// Aims at an army and reserve that together make up a tenth of the population. With 1,000,000
// people, an army of 60,000 and a reserve of 30,000, z leaves room for 10,000 more.
void UpdateReserve(CRegion& r) {
  const RegionState& s = r.confirmed;
  const float p = r.population;
  const float z = p * 0.1f - (r.dayArmyPopulation + r.popMinReserve);
  // Written as a negation so that a z that is not a number also lands here and recruits nobody.
  // The reserve then shrinks by at least 1 percent.
  if (!(z > 0.0f)) {
    r.popMinReserve = std::min(std::max((p - r.dayArmyPopulation) * 0.5f - 17.0f, 0.0f), r.popMinReserve) * 0.99f;
    return;
  }
  // Above the cap, recruiting slows with the square of the excess: a reserve of 50,000 gives a
  // pressure of 0.5 and a quarter of the intake.
  const float pressure = r.popMinReserve > kReserveCap ? Divide(kReserveCap, r.popMinReserve, 0.0f) : 1.0f;
  const float f = pressure * pressure * std::min(z, p) * 0.1f;
  const float salary = s.milSpendSalary;
  const float s1 = salary > 1.0f ? Sqrt(salary) : salary;
  const float defcon = static_cast<float>(s.defcon);
  const float g8 = GovernmentRecruitFactor(r.govType);
  // The factors multiply, so a zero in either approval, the salary or unemployment stops
  // volunteers altogether.
  r.recruits = f * r.civApproval * r.milApproval * s1 * (defcon + 1.0f) * r.unemployment * 16.666668f * 0.1f * g8;
  r.popMinReserve += r.recruits * kDayFactor;
  if ((s.stateFlags & state_flags::kConscription) != 0) {
    // Conscripts come on top of the recruits. The roots soften low approval, and the added 0.1
    // still brings in people when the salary is 0.
    r.conscripts = Sqrt(r.milApproval * r.civApproval * (salary <= 1.0f ? salary + 0.1f : Sqrt(salary))) * f *
                   (defcon + 1.0f) * Sqrt(r.unemployment * 12.5f) * g8;
    r.popMinReserve += r.conscripts * kDayFactor;
  }
}

}  // namespace

// A region without people returns at once and keeps its earlier rates, among them recruits and
// conscripts.
void CRegion::UpdateEconomyRates(const CWorld& world) {
  if (!(population > 0.0f)) return;
  const RegionState& s = confirmed;
  const float* e = socialEffects;
  const float p = population;
  const float g = gdpc;
  const float defcon = static_cast<float>(s.defcon);

  const float a = (civApproval + 0.5f + e[0] + e[6] + e[5]) * 0.25f;
  // The weights 4, 483, 1, 2 and 10 add up to 500, so this is a weighted average in which the old
  // literacy dominates.
  literacy = std::min(1.0f, (Sqrt(a) * 4.0f + literacy * 483.0f + priceIndex + researchRate * 2.0f + Sqrt(e[1]) * 10.0f) *
                                0.002f);

  const float e5 = std::max(e[5], kSmallestEffect);
  const float crime = crimeRate * 76.0f + crimeRate / Sqrt(e5) + 84.0f / e5 + Divide(42.0f, priceIndex, kCrimeHighest);
  // A value that is not a number would pass through the clamp unchanged, so it is replaced first.
  crimeRate = std::clamp(economy::FiniteOr(crime * 0.0125f, kCrimeHighest), kCrimeLowest, kCrimeHighest);

  // Measures the distance from 23000 on either side, so births rise for poor and rich alike: 11500
  // gives 0.5 and 46000 gives 1.
  const float wealth = g > 23000.0f ? g / 23000.0f - 1.0f : 1.0f - g / 23000.0f;
  births = std::max(2.0f, (wealth + (1.0f - literacy) * 4.0f + 1.0f + std::max(1.0f - e[1], 0.0f) + e[4] - 0.5f +
                           defcon / 6.0f) *
                              10.0f) *
           p * 0.001f;
  // Reaches 0 exactly at 20000, so there is no jump at the limit; 5000 gives 0.75.
  const float poverty = g < 20000.0f ? 1.0f - g * 0.00005f : 0.0f;
  deaths = Sqrt(std::max(0.1f, std::max(1.0f - e[0], 0.0f) * 4.0f + (1.0f - literacy) * 4.0f + 1.0f +
                                   std::max(1.0f - e[1], 0.0f) + poverty + crimeRate / 30.0f - 1.0f)) *
           10.0f * p * 0.001f;
  // Births and deaths are scaled to a day, but the losses are taken whole.
  const float change = births * kDayFactor - (deaths * kDayFactor + manpowerLosses[6]);

  const float land = static_cast<float>(GetLandArea(world));
  const float h = Contentment(*this, land);
  emigration = (land + 1.0f) * 0.01f + economy::Pow4(std::max(h + 20.0f, 0.0f)) * 3.125e-8f * p;
  if (s.budgetValue9 > 500.0f) emigration *= Sqrt(500.0f / s.budgetValue9);
  immigration = (land + 1.0f) * 0.002f + economy::Pow4(std::min(h - 20.0f, 0.0f)) * 3.125e-8f * p;

  // Cleared first because UpdateReserve may return early, and it sets conscripts only under
  // conscription.
  conscripts = 0.0f;
  recruits = 0.0f;
  population += change;
  // SumDayPopulation rebuilds the population from its parts, so a change missing from this part
  // would be lost at the next sum.
  unplacedPopulation += change;
  UpdateReserve(*this);

  float effects = economy::SumOfSocialEffects(*this);
  if (treasury > 1e10f)
    effects -= 3.2f;
  else if (treasury > 2e9f)
    effects -= 1.6f;
  const float conscription = (s.stateFlags & state_flags::kConscription) != 0 ? 0.95f : 1.0f;
  // The old stability keeps 39 of 40 parts when h is 0 and there is no conscription. The social
  // effects supply the last part, and a sum of 8 is what holds a stability of 1.
  stability = ((h * 0.01f + 1.0f) * stability * 2.0f + conscription * stability + std::max(effects, 0.0f) * 0.125f +
               stability * 36.0f) *
              0.025f;
}

// Needs the day's hex and army counts to be complete, since population, and through it gdp, is
// derived from them.
void CRegion::SumDayPopulation(const CWorld& world) {
  if (world.gameState.batchCounter == 0) {
    const float grown = popTotalArmy - dayArmyPopulation;
    if (grown > 0.0f) popMinReserve += grown;
  }
  population = unplacedPopulation + dayHexPopulation + dayArmyPopulation;
  gdp = gdpc * population;
  // The added 0.1 keeps the index at about 0.32 even with no gdpc, which matters because the crime
  // rate divides by it.
  priceIndex = Sqrt(Divide(gdpc, world.economy->worldGdpPerHead, 0.0f) + 0.1f);
}
