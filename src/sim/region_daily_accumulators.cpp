// The regions' daily accumulators, zeroed at each wake of the clock before its days: the economy's
// figures of a day and the daily hex pass's sums rest on them.
#include <algorithm>
#include <iterator>

#include "world/region.h"

void CRegion::ResetDailyAccumulators() {
  for (float* value : {&dayMarketSales,         &dayMarketPurchases, &dayConstructionSpending, &dayUnpaidConstruction,
                       &dayValue43148,          &dayValue43152,      &dayLoanShortfall,        &dayOfferedSurplusValue,
                       &dayWantedPurchaseValue, &dayFacilityUpkeep,  &dayStructureUpkeep,      &dayInterestReceived,
                       &dayInterestPaid,        &dayValue43268,      &dayValue43352,           &dayResearchUnpaid,
                       &dayProgrammePaid,       &dayResearchPaid,    &dayHexPopulation,        &dayRuralPopulation,
                       &dayArmyPopulation,      &dayResearchOutput,  &dayNationalDebt,         &dayLoansLent,
                       &dayLoanPrincipal})
    *value = 0.0f;
  dayManpower = 0;
  std::fill(std::begin(dayFacilityCounts), std::end(dayFacilityCounts), uint16_t{0});
  std::fill(std::begin(dayMilitaryCostRates), std::end(dayMilitaryCostRates), 0.0f);
  std::fill(std::begin(dayExtraIncome), std::end(dayExtraIncome), 0.0f);
  std::fill(std::begin(dayRelationCosts), std::end(dayRelationCosts), 0.0f);
  for (RegionProductRow& row : productRows) {
    row.word[product_row::kTradedAmount] = 0.0f;
    row.word[product_row::kTradedValue] = 0.0f;
  }
}
