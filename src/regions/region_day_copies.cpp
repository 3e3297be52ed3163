// The copies of a region's day: today's values kept as the previous day's, the day's accumulators
// published as the shown figures, and the closing commit of the day.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "regions/economy_inputs.h"
#include "regions/economy_math.h"
#include "world/session_settings.h"

namespace {

constexpr int kElectricity = 7;
constexpr int kOrderedAmount = 5;
constexpr float kSmallestStock = 2.0f;
constexpr uint32_t kOverUnitLimit = 0x1;
constexpr uint32_t kStateFlagClearedDaily = 0x20;
constexpr int32_t kUnitsPerLimitStep = 500;

// Both arrays share the size N, so a pair of different lengths fails to compile instead of being
// copied in part.
template <typename T, size_t N>
void CopyArray(T (&to)[N], const T (&from)[N]) {
  std::copy(std::begin(from), std::end(from), std::begin(to));
}

}  // namespace

// Must run before CommitDay, which overwrites loanPrincipal, refPopulation, both approvals and
// territoryTotal; taken afterwards, the snapshot would hold the new day's values as the previous
// ones.
void CRegion::SnapshotPreviousDay() {
  previousTreasury = treasury;
  previousLoanPrincipal = loanPrincipal;
  previousRefPopulation = refPopulation;
  previousCivApproval = civApproval;
  previousMilApproval = milApproval;
  previousDayGdpc = gdpc;
  previousTerritory = territoryTotal;
  previousDefcon = confirmed.defcon;
  previousResearchRate = researchRate;
  previousTechRank = techRank;
  // The byte count comes from the source, so the destination must be at least as large.
  std::memcpy(previousDailyValues64, dailyValues64, sizeof dailyValues64);
}

// Copies without clearing: the day's accumulators keep their values here, so resetting them for
// the next day is a separate step.
void CRegion::PublishDailyAccumulators() {
  marketSales = dayMarketSales;
  marketPurchases = dayMarketPurchases;
  offeredSurplusValue = dayOfferedSurplusValue;
  wantedPurchaseValue = dayWantedPurchaseValue;
  for (RegionProductRow& row : productRows) {
    row.word[15] = row.word[product_row::kTradedAmount];
    row.word[16] = row.word[product_row::kTradedValue];
  }
  constructionSpending = dayConstructionSpending;
  facilityUpkeep = dayFacilityUpkeep;
  structureUpkeep = dayStructureUpkeep;
  CopyArray(extraIncome, dayExtraIncome);
  shownValue43268 = dayValue43268;
  // This daily amount is what the budget and GetMilitaryIntelligenceCost multiply by 365; storing
  // a yearly sum here would count the year twice.
  intelligenceYearlyCost = dayValue43352;
  unpaidConstruction = dayUnpaidConstruction;
  shownValue43148 = dayValue43148;
  shownValue43152 = dayValue43152;
  loanShortfall = dayLoanShortfall;
  researchUnpaid = dayResearchUnpaid;
  largestCityPosition = dayLargestCityPosition;
  programmePaidShown = dayProgrammePaid;
  researchPaidShown = dayResearchPaid;
}

// Turns the day's working figures into the ones the region shows and calculates with. The order
// matters in places: the unit limit below reads counters copied just before it, and the working
// copy is realigned last, after the confirmed changes.
void CRegion::CommitDay(const CWorld& world) {
  if (status != region_status::kPlaceholder) {
    RegionProductRow& row = productRows[kElectricity];
    float& stock = row.word[product_row::kStock];
    // Electricity does not pile up: the stock is cut to the production scaled by the day factor,
    // and a smaller stock stays as it is.
    stock = std::min(row.word[product_row::kProduction] * economy::kDayFactor, stock);
    // As everywhere else, a stock below the smallest one is none.
    if (stock < kSmallestStock) stock = 0.0f;
    row.word[product_row::kOffered] = 0.0f;
    std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
    // Both copies are cleared because the realignment at the end is skipped while changes are
    // outstanding; the old order would otherwise survive in the working copy.
    confirmed.productBlocks[kElectricity].word[kOrderedAmount] = 0.0f;
    working.productBlocks[kElectricity].word[kOrderedAmount] = 0.0f;
  }
  // Half the stability, held between 0.01 and 1: stability 1.2 gives 0.6, 0 gives 0.01 and 3 gives
  // 1.
  civApproval = std::clamp(economy::FiniteOr(stability * 0.5f, 0.01f), 0.01f, 1.0f);
  milApproval = militaryMorale;

  territoryTotal = dayTerritory;
  hexCount = daySpecialHexes;
  refPopulation = population;
  hexPopulation = dayHexPopulation;
  ruralPopulation = dayRuralPopulation;
  unitCounters[0] = dayManpower;
  CopyArray(previousFacilityCounts, dayFacilityCounts);
  researchOutputShown = dayResearchOutput;
  extraSocialBaseShown = extraSocialBase;
  CopyArray(linkUpkeepShown, linkUpkeep);
  CopyArray(linkCountShown, linkCount);
  // These rates feed the cost getters and ComputeEconomyTotals, so a budget computed before this
  // point still uses the earlier rates.
  milSalaryCostBase = dayMilitaryCostRates[0];
  milOperationsCostRate = dayMilitaryCostRates[1];
  milIntelligenceCostRate = dayMilitaryCostRates[2];
  researchCostRates[0] = yearlyTechnologyCost;
  researchCostRates[1] = yearlyItemCost;
  researchCostRates[2] = yearlyResearchSpending;
  CopyArray(relationCostRates, dayRelationCosts);
  CopyArray(unitsInServiceFirst, dayUnitsInServiceFirst);
  CopyArray(unitsInServiceSecond, dayUnitsInServiceSecond);
  CopyArray(shownGroup43272, dayGroup43272);
  CopyArray(unitCountersA, dayUnitCountersA);
  CopyArray(shownGroup43304, dayGroup43304);
  CopyArray(unitCountersB, dayUnitCountersB);
  popTotalArmy = dayArmyPopulation;
  // Has to be set before the limit is worked out below, or the limit would follow the old base.
  unitLimitBase = branchManpower[3];
  branchCounterBytes[3] = word34826;

  int64_t units = 0;
  for (const int32_t n : unitCountersA) units += n;
  for (const int32_t n : unitCountersB) units += n;
  // Widened to 64 bits before multiplying, so a large base cannot overflow. A base of 4 allows
  // 2000 units: 2000 leaves the flag clear, 2001 sets it.
  const int64_t limit = int64_t{kUnitsPerLimitStep} * unitLimitBase;
  unitLimitFlags = units > limit ? unitLimitFlags | kOverUnitLimit : unitLimitFlags & ~kOverUnitLimit;
  // The option lifts the flag alone; the factor below still grows with the number of units.
  if ((world.sessionSettings.optionFlags & session_options::kMissileNoLimit) != 0) unitLimitFlags &= ~kOverUnitLimit;
  // No units give 1, and limit + 1 units give the square root of 2, about 1.41. The 1 added to the
  // limit keeps a base of 0 from dividing by zero.
  unitLimitFactor = economy::Sqrt(static_cast<float>(units) / static_cast<float>(limit + 1) + 1.0f);

  interestPaid = dayInterestPaid;
  interestReceived = dayInterestReceived;
  nationalDebt = dayNationalDebt;
  loanPrincipal = dayLoanPrincipal;
  loansLent = dayLoansLent;
  for (int p = 0; p < economy::kProducts; ++p) {
    productRows[p].word[product_row::kUsedToday] = 0.0f;
    productRows[p].word[product_row::kNeededToday] = 0.0f;
  }
  // Slot 6 is the day's total that AddUnitLosses feeds; the by-cause slots beside it run on.
  manpowerLosses[6] = 0.0f;
  combatTotals[3] = 0.0f;
  dayValue43236 = 0.0f;

  // The counter keeps its value (a stray -1 becomes 0); with no change outstanding the working
  // state is realigned with the confirmed one.
  std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
  // Cleared in both copies, since the working one may not be overwritten below.
  confirmed.stateFlags &= ~kStateFlagClearedDaily;
  working.stateFlags &= ~kStateFlagClearedDaily;
  int counter = outstandingChanges + 1;
  if (counter > 0) --counter;
  outstandingChanges = static_cast<int16_t>(counter);
  // With changes outstanding the working copy keeps its own values, so edits not yet confirmed are
  // not lost.
  if (outstandingChanges == 0) working = confirmed;
}
