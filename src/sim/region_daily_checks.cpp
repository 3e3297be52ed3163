// A region's daily checks at the end of the day: the day's reset of its hex-pass counts, sums and
// product-row columns and of its contacts, the news of the day (readiness, losses) and the
// political checks (alerts, area won or lost, unrest, elections). News goes to the regions through
// their events; the local player's lost election reaches the window as game event 97.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/float_mode.h"
#include "sim/election_term.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kDayProducts = 11;
constexpr uint32_t kDayShortFlags = 0x3;  // product-row flags: input and output short today
constexpr int kBranches = 4;
// The product-row words that the hex pass books the day's output, input use and shares into.
struct DayColumns {
  int first, last;
};
constexpr DayColumns kDayProductColumns[] = {
    {21, 31},  // input use, by the product made
    {33, 43},  // input shares, by the product used
    {47, 52},  // output value, output, city and terrain values, use as input, drawn
};

constexpr int kReadinessLevels = 5;
constexpr int kReadinessChanged = 59;
constexpr float kLossNews = 1000.0f;
constexpr int kDayLossesSlot = 6;  // manpower losses: the day's total
constexpr int kDayCombatSlot = 3;  // combat totals: the day's total
constexpr int kManpowerLosses = 103;
constexpr int kCombatLosses = 104;

constexpr float kStrainAlert = 1.0f;
constexpr int kStrainEvents[2] = {9, 296};
constexpr int kDemandEvents[3] = {10, 295, 340};
constexpr int kAreaChangeNews = 4;  // hexes won or lost in a day before it is news
constexpr int kAreaGained = 55;
constexpr int kAreaLost = 105;
constexpr float kUnrestAlert = 0.8f;
constexpr int kUnrest = 86;

constexpr uint8_t kElectedGovernment = 1;
constexpr uint16_t kElectionExemptRegionId = 2989;  // holds elections only while a person plays it
constexpr float kClearWin = 0.4f;
constexpr int kElectionWon = 331;
constexpr int kElectionWonNarrowly = 330;
constexpr int kGovernmentReturned = 338;
constexpr int kGovernmentFell = 332;
constexpr int kStatusLost = 484;
constexpr int kStatusLostOwn = 485;
constexpr uint32_t kElectionLostEvent = 97;  // the window's game event
constexpr int kElectionDay = 339;
constexpr int kElectionCountdown = 270;
constexpr int kElectionAhead = 279;
constexpr uint32_t kElectionNoticeDays = 60;
constexpr uint32_t kLocalCountdownDays = 100;
constexpr uint32_t kLocalNoticeEvery = 14;

uint32_t Rounded(float value) { return platform::TruncateToUint32(value + 0.5f); }

}  // namespace

void CRegion::ResetDailyFields() {
  // The counts and sums that the day's hex pass builds from nothing: without this each day would add
  // the whole map to the day before (territory, build points and the products' outputs growing day
  // by day).
  expectedRate = currentRate * 2.0f;
  expectedLevel = currentLevel;
  dayTerritory = 0;
  daySpecialHexes = 0;
  dayLargestCityPosition = 0;
  dayLargestCityValue = 0.0f;
  std::memset(dailyValues64, 0, sizeof dailyValues64);  // kept as the previous day's just before
  for (uint16_t* table : {buildPoints, branchManpower, branchCounters, branchCentreCounts, branchCounterBytes})
    std::fill_n(table, kBranches, uint16_t{0});
  facilitiesKind2Today = 0;
  inactiveFacilitiesKind2 = 0;
  unitsUnderRepair = 0;
  extraSocialBase = 0.0f;
  std::fill(std::begin(linkUpkeep), std::end(linkUpkeep), 0.0f);
  std::fill(std::begin(linkCount), std::end(linkCount), 0u);
  for (int p = 0; p < kDayProducts; ++p) {
    RegionProductRow& row = productRows[p];
    for (const DayColumns columns : kDayProductColumns)
      std::fill(row.word + columns.first, row.word + columns.last + 1, 0.0f);
    row.flags &= ~kDayShortFlags;
  }
  borderSet = dayContactSet;
  dayContactSet.Clear();
}

void CRegion::CheckDailyEvents(CWorld& world) {
  const auto forAll = [&](int id, uint32_t p1, uint32_t p2, uint32_t p3) {
    RaiseEventForAll(world, id, id, id, id, nullptr, p1, p2, p3, 0, 0);
  };
  const int32_t readiness = confirmed.defcon;
  if (world.gameState.batchCounter > 0 && readiness != previousDefcon)
    forAll(kReadinessChanged, static_cast<uint32_t>(kReadinessLevels - readiness), static_cast<uint32_t>(readiness),
           static_cast<uint32_t>(kReadinessLevels - previousDefcon));
  if (manpowerLosses[kDayLossesSlot] > kLossNews)
    forAll(kManpowerLosses, Rounded(manpowerLosses[kDayLossesSlot]), 0, 0);
  if (combatTotals[kDayCombatSlot] > kLossNews) forAll(kCombatLosses, Rounded(combatTotals[kDayCombatSlot]), 0, 0);
}

void CRegion::CheckPoliticalChange(CWorld& world) {
  const auto forAll = [&](int id, uint32_t p1) { RaiseEventForAll(world, id, id, id, id, nullptr, p1, 0, 0, 0, 0); };
  const auto toItself = [&](int id, uint32_t p1) {
    RaiseEvent(world, regionNumber, id, nullptr, p1, 0, 0, 0, 0, false);
  };

  for (int k = 0; k < 2; ++k)
    if (strainValues[k] > kStrainAlert) toItself(kStrainEvents[k], 0);
  for (int k = 0; k < 3; ++k)
    if (demandAlerts[k][0] > demandAlerts[k][1] + demandAlerts[k][2]) toItself(kDemandEvents[k], 0);

  const int64_t change = static_cast<int64_t>(territoryTotal) - previousTerritory;
  const int64_t hexArea = static_cast<int64_t>(world.header.hexSize) * world.header.hexSize;
  if (change > kAreaChangeNews) forAll(kAreaGained, static_cast<uint32_t>(change * hexArea));
  if (change < -kAreaChangeNews) forAll(kAreaLost, static_cast<uint32_t>(-change * hexArea));

  if (unrest > kUnrestAlert) forAll(kUnrest, 0);

  if (govType != kElectedGovernment || electionDay == 0) return;
  if (regionId == kElectionExemptRegionId && status != region_status::kActiveHuman) return;
  const int winningBand = BalanceSpending(world);
  const uint32_t today = world.gameState.currentDay;
  const bool local = world.localRegion == this;
  if (today > electionDay) {
    electionDay = ElectionDayAfterTerm(electionDay);
    if (winningBand == band) {
      const float support = band < 4 ? policyShares[band] : 0.0f;
      toItself(support > kClearWin ? kElectionWon : kElectionWonNarrowly, 0);
      forAll(kGovernmentReturned, 0);
      return;
    }
    forAll(kGovernmentFell, 0);
    if (status != region_status::kActiveHuman) return;
    if (world.Net().multiplayer) {
      ChangePoliticalStatus(world, 4, 0, 1, 0, 0, 0, 1);
      forAll(kStatusLost, 0);
      toItself(kStatusLostOwn, 0);
    } else if (local) {
      world.Port().PostGameEvent(kElectionLostEvent);
    }
    return;
  }
  if (today == electionDay) {
    toItself(kElectionDay, 0);
    return;
  }
  const uint32_t daysLeft = electionDay - today;
  if (!local && daysLeft == kElectionNoticeDays) forAll(kElectionAhead, daysLeft);
  if (local && daysLeft < kLocalCountdownDays) {
    toItself(kElectionCountdown, daysLeft);
    if (daysLeft % kLocalNoticeEvery == 0) forAll(kElectionAhead, daysLeft);
  }
}
