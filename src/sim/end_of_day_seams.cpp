// Stand-ins for the session's end-of-day steps until the day driver is built. Only the accumulator
// reset does its work (the economy's figures of a day and the hex pass's sums rest on it); the others
// do nothing.
#include "sim/end_of_day_seams.h"

#include <algorithm>
#include <iterator>

#include "world/world.h"

namespace end_of_day {

void ResetDailyAccumulators(CWorld& world) {
  for (int slot = 0; slot <= world.HighestSlot(); ++slot) {
    CRegion* r = world.PlayerRegion(slot);
    if (r == nullptr || (r->status != region_status::kActiveHuman && r->status != region_status::kActiveComputer))
      continue;
    for (float* value : {&r->dayMarketSales, &r->dayMarketPurchases, &r->dayConstructionSpending,
                         &r->dayUnpaidConstruction, &r->dayValue43148, &r->dayValue43152, &r->dayLoanShortfall,
                         &r->dayOfferedSurplusValue, &r->dayWantedPurchaseValue, &r->dayFacilityUpkeep,
                         &r->dayStructureUpkeep, &r->dayInterestReceived, &r->dayInterestPaid, &r->dayValue43268,
                         &r->dayValue43352, &r->dayResearchUnpaid, &r->dayProgrammePaid, &r->dayResearchPaid,
                         &r->dayHexPopulation, &r->dayRuralPopulation, &r->dayArmyPopulation, &r->dayResearchOutput})
      *value = 0.0f;
    r->dayManpower = 0;
    std::fill(std::begin(r->dayFacilityCounts), std::end(r->dayFacilityCounts), uint16_t{0});
    std::fill(std::begin(r->dayMilitaryCostRates), std::end(r->dayMilitaryCostRates), 0.0f);
    std::fill(std::begin(r->dayExtraIncome), std::end(r->dayExtraIncome), 0.0f);
    std::fill(std::begin(r->dayRelationCosts), std::end(r->dayRelationCosts), 0.0f);
    for (RegionProductRow& row : r->productRows) {
      row.word[product_row::kTradedAmount] = 0.0f;
      row.word[product_row::kTradedValue] = 0.0f;
    }
  }
}

void DecayDailyGrid(CWorld&) {}
void CheckDailyEvents(CWorld&, CRegion&) {}
void UpdateDailyGrid(CWorld&, CRegion&) {}
void RunMilitaryAi(CWorld&) {}
void CheckElimination(CWorld&, CRegion&) {}
void CheckPoliticalChange(CWorld&, CRegion&) {}

}  // namespace end_of_day
