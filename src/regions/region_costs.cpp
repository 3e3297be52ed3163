// Read-only figures of a region: averages of its rates and the yearly costs of its spending.
#include <mutex>

#include "platform/float_mode.h"
#include "regions/region_values.h"
#include "world/region.h"
#include "world/world.h"

namespace {
constexpr int kSocialCategories = 8;
constexpr float kDaysPerYear = 365.0f;
}  // namespace

// Takes the plain mean of the first two budget rates: 0.2 and 0.4 give 0.3.
float CRegion::GetEconomyIndex(bool confirmed) const {
  const RegionState& s = State(confirmed);
  return (s.budgetRates[0] + s.budgetRates[1]) / 2.0f;
}

// Averages the social spending levels, not the budget rates. The loop covers the whole array while
// the divisor is the constant, so the two sizes must stay equal.
float CRegion::GetAverageTaxRate(bool confirmed) const {
  const RegionState& s = State(confirmed);
  float sum = 0.0f;
  for (float level : s.socialSpending) sum = sum + level;
  return sum / static_cast<float>(kSocialCategories);
}

// Budget rates 0 to 3 enter as their mean, rate 4 at one twenty-sixth, and the rest in full. With
// 0.4 in the first four, 0.26 in rate 4 and 0 elsewhere the result is 0.41.
float CRegion::GetSpendingAverage(bool confirmed) const {
  const RegionState& s = State(confirmed);
  float v = (s.budgetRates[0] + s.budgetRates[1] + s.budgetRates[2] + s.budgetRates[3]) / 4.0f;
  v = v + s.budgetRates[4] / 26.0f;
  v = v + s.budgetRates[5];
  v = v + s.budgetRates[6];
  v = v + s.budgetRates[7];
  return v + s.budgetValue8;
}

// The scale is applied twice because area grows with the square of length; the fraction is cut,
// not rounded. 101 hexes at scale 1.5 give 227.25, so 227.
int32_t CRegion::GetLandArea(const CWorld& world) const {
  const float scale = world.header.scale;
  return platform::TruncateToInt32(static_cast<float>(hexCount) * scale * scale);
}

int CRegion::CountUnitsInService(bool firstGroupOnly) const {
  int count = 0;
  for (uint16_t n : unitsInServiceFirst) count += n;
  if (!firstGroupOnly)
    for (uint16_t n : unitsInServiceSecond) count += n;
  return count;
}

// With force set, a region outside the market gets the figure it would owe as a member. Integrity
// 0 costs 2% of GDP, integrity 1 costs 1%. ComputeEconomyTotals repeats this formula, so change
// both together.
float CRegion::GetWorldMarketDues(bool force) const {
  if (!force && (confirmed.stateFlags & state_flags::kWorldMarketMember) == 0) return 0.0f;
  return (0.02f - 0.01f * worldIntegrity) * gdp;
}

// A negative k asks for the sum over the categories; a k past the last one gives 0 instead of
// reading beyond the arrays.
float CRegion::GetSocialSpendingCost(int k, bool confirmed) const {
  const RegionState& s = State(confirmed);
  if (k >= kSocialCategories) return 0.0f;
  if (k >= 0) return socialCostRates[k] * s.socialSpending[k];
  float sum = 0.0f;
  for (int i = 0; i < kSocialCategories; ++i) sum = sum + socialCostRates[i] * s.socialSpending[i];
  return sum;
}

bool CRegion::IsNeutralToBlocs() const { return (regionFlags & region_flags::kNeutralToBlocs) != 0; }

// Grows with the square of the level: level 0 costs 20000 times gdpc, level 2 costs 40000 times.
float CRegion::GetDevelopmentCost(int level) const {
  const float l = static_cast<float>(level);
  return (l * l * 5000.0f + 20000.0f) * gdpc;
}

float CRegion::GetGdpcCostBase() const { return gdpc * 17500.0f; }

float CRegion::GetIntelligenceFixedCost() const {
  return static_cast<float>(intelligenceUnits) * gdpc * 10.0f * kDaysPerYear;
}

// Just the first part follows the chosen copy's spending level. intelligenceYearlyCost is
// multiplied by the days of a year here, so it must hold a daily amount.
float CRegion::GetMilitaryIntelligenceCost(bool confirmed) const {
  const float variable = milIntelligenceCostRate * State(confirmed).milSpendIntelligence;
  return variable + intelligenceYearlyCost * kDaysPerYear + GetIntelligenceFixedCost();
}

float CRegion::GetMilitaryOperationsCost(bool confirmed) const {
  return milOperationsCostRate * State(confirmed).milSpendMaint;
}

float CRegion::GetMilitarySalariesCost(bool confirmed) const {
  return milSalaryCostBase * State(confirmed).milSpendSalary *
         GovernmentFactor(govType, government_factor::kMilitarySalaries);
}

float CRegion::GetResearchCost(bool confirmed) const {
  const RegionState& s = State(confirmed);
  float sum = researchCostRates[0] * s.researchLevels[0];
  sum = sum + researchCostRates[1] * s.researchLevels[1];
  return sum + researchCostRates[2] * s.researchLevels[2];
}

// Defcon counts squared: 2 gives 0.4 of the summed rates, 5 gives 2.5, before the government
// factor. ComputeEconomyTotals adds the stored result to the expenses of the same copy, so run
// this first when defcon or a rate changes.
void CRegion::UpdateMilitaryCostScale(bool confirmed) {
  std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
  RegionState& s = State(confirmed);
  const float d = static_cast<float>(s.defcon);
  const float rates = milSalaryCostBase + milOperationsCostRate + milIntelligenceCostRate;
  s.militaryCostScale = d * d * GovernmentFactor(govType, government_factor::kMilitaryCostScale) * rates * 0.1f;
}
