// The end of day's budget: income lines from the budget rates, the year's expenses, and the balance
// that the next day adds to the treasury.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "regions/region_values.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kSocialCategories = 8;
constexpr int kRelationCostCategories = 4;
constexpr float kDaysPerYear = 365.0f;

// A budget rate's effect: in full up to the threshold, by its square root above it.
float Limited(float v, float t) { return v < t ? v : t * std::sqrt(v / t); }

// How a poor or small region's budget lines shrink, and the session's economy level shifts them.
float IncomeFactor(const RegionRecord& region, const WorldEconomyTable& economy, float level) {
  const float gdpc = region.gdpc;
  // Below 3000 the factor rises: 1500 gives 1.5 and 0 gives 2. Both branches meet at 1, so there
  // is no jump at the threshold.
  float f = gdpc > 3000.0f ? 1.0f : (6000.0f - gdpc) / 3000.0f;
  const float world = economy.worldGdpPerHead;
  // The world's figure must be positive to compare against; a negative GDP per head counts as 0.
  if (world > gdpc && world > 0.0f && region.refPopulation > 50000000.0f) {
    // The cut starts from nothing at 50 million people and stops growing at 100 million. At 100
    // million with a sixteenth of the world's GDP per head, the fourth root is 0.5 and f is
    // multiplied by about 0.73.
    const float r = std::max(0.0f, gdpc / world);
    const float p = std::min(region.refPopulation, 100000000.0f);
    f = f * (1.0f - (1.0f - std::sqrt(std::sqrt(r))) * 2.0f * (1.0f - std::sqrt(50000000.0f / p)) * (1.0f - r));
  }
  // Level 2 is neutral; each level above it takes 0.15 off and each below adds 0.15.
  return f - 0.15f * (level - 2.0f);
}

}  // namespace

// Sliders and results belong to the chosen copy, while the cost rates are shared by both. Without
// the economy table it returns early and the earlier totals stay.
void CRegion::ComputeEconomyTotals(const CWorld& world, bool confirmedCopy) {
  if (!world.economy) return;
  std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
  RegionState& s = State(confirmedCopy);
  const float level = static_cast<float>(world.sessionSettings.difficulty[1]);

  // The sums below add onto these fields, so a second run without the reset would count everything
  // twice.
  s.budgetBalance = 0.0f;
  s.incomeTotal = 0.0f;
  s.expenseTotal = 0.0f;
  s.consumptionValue = 0.0f;
  s.productionValue = 0.0f;
  s.economyValue213 = 0.0f;

  for (int p = 0; p < kProductCount; ++p) {
    const float* word = productRows[p].word;
    const float price = word[1];
    if (word[4] > 0.0f) s.productionValue = s.productionValue + price * word[4];
    // x is the part of word 5 left after a year of word 6, at most word 7 and never negative. With
    // 1000, 2 and 100, 270 is left and x is 100: the other 170 is valued at the price, the 100 at
    // word 14 times the product block's first word.
    const float x = std::max(0.0f, std::min(word[5] - kDaysPerYear * word[6], word[7]));
    s.consumptionValue = s.consumptionValue + (word[5] - x - kDaysPerYear * word[6]) * price;
    s.consumptionValue = s.consumptionValue + word[14] * x * s.productBlocks[p].word[0];
  }

  const float f = IncomeFactor(*this, *world.economy, level);
  // A human player's multiplier falls with the level, from 1.8 at 0 to 1.4 at 2; other regions
  // keep 1.6 at every level.
  const float m = status == region_status::kActiveHuman ? 1.8f - 0.2f * level : 1.6f;
  float b = (refPopulation * 200.0f + gdp) * m;
  // Past 250 million people the base is damped by a fourth root: 4 billion, sixteen times the
  // threshold, halves it.
  if (refPopulation > 250000000.0f) b = b * std::sqrt(std::sqrt(250000000.0f / refPopulation));

  const float u = 1.0f - unemployment;
  const float c = civApproval;
  float* line = s.budgetLines;  // state floats 28..37
  const float* rate = s.budgetRates;  // state floats 18..25
  // A rate of 1 against the threshold 0.25 counts as 0.25 times the root of 4, so 0.5: raising a
  // rate further still pays, but less and less.
  line[0] = 0.5f * c * b * u * Limited(rate[0], 0.25f) * f;
  line[1] = 0.5f * c * b * priceIndex * u * Limited(rate[1], 0.5f) * f;
  line[2] = 0.1f * b * Limited(rate[2], 0.5f) * f;
  line[3] = 0.14f * b * Limited(rate[3], 0.45f) * f;
  // Needs the finished consumption value, so the product loop has to come first.
  line[4] = (0.5f * s.consumptionValue + 0.07f * b) * Limited(rate[4], 0.25f) * f;
  line[5] = u * 0.24f * b * rate[5];
  line[6] = 0.2f * c * b * rate[6] * f;
  line[7] = u * 0.25f * b * rate[7];
  line[8] = 0.5f * c * b * s.budgetValue8 * f;
  line[9] = emigration * s.budgetValue9;
  float income = 0.0f;
  for (float value : s.budgetLines) income = income + value;
  s.incomeTotal = income;

  float expenses = 0.0f;
  for (int k = 0; k < kSocialCategories; ++k) expenses = expenses + s.socialSpending[k] * socialCostRates[k];
  for (int k = 0; k < kRelationCostCategories; ++k) expenses = expenses + relationCostRates[k] * s.relationCostLevels[k];
  // Membership is read from the confirmed state even when the working copy's budget is computed.
  if ((confirmed.stateFlags & state_flags::kWorldMarketMember) != 0)
    expenses = expenses + (0.02f - 0.01f * worldIntegrity) * gdp;
  expenses = expenses + intelligenceYearlyCost * kDaysPerYear;
  expenses = expenses + milIntelligenceCostRate * s.milSpendIntelligence;
  expenses = expenses + static_cast<float>(intelligenceUnits) * gdpc * 10.0f * kDaysPerYear;
  expenses = expenses +
             milSalaryCostBase * s.milSpendSalary * GovernmentFactor(govType, government_factor::kMilitarySalaries);
  expenses = expenses + milOperationsCostRate * s.milSpendMaint;
  // Taken as last stored by UpdateMilitaryCostScale for this copy; it is not recomputed here.
  expenses = expenses + s.militaryCostScale;
  s.expenseTotal = expenses;

  s.budgetBalance = s.incomeTotal - s.expenseTotal + s.consumptionValue - s.productionValue;
  world.Port().RequestFullRefresh();
}
