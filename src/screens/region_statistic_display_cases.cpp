// The bound region's figures as the statistics panels show them. The record's figures are those the
// end of the day published; the working state (readiness, wars, state switches, budget totals,
// spending rates) is what the player's commands changed a moment ago, read under the region's
// working-copy lock.
#include "screens/region_statistic_display_cases.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

#include "regions/news_text.h"
#include "regions/politic_band.h"
#include "screens/display_case_helpers.h"
#include "screens/figure_phrases.h"
#include "screens/working_copy_read.h"
#include "world/region.h"

namespace {

using L = LocalizedTexts;

constexpr size_t kSentenceLimit = 255;
constexpr int32_t kReadinessLevels = 5;
constexpr int kStateSwitchShift = 8;  // the four automation switches are bits 8..11 of the state flags
constexpr int kStateSwitches = 4;

// Runs `show(region)` when a region is bound.
template <typename Show>
void WithRegion(DisplayCall& call, Show&& show) {
  if (const CRegion* region = call.sources.region) show(*region);
}

template <auto Field>
void RecordFloat(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) { call.HandFloat(r.*Field); });
}

// 168: the region's sentence with its name in it.
void RegionSentence(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) {
    call.HandText(FillNewsTemplate(LocalizedEntry(LocalTexts().localwords, figure_phrase::kRegionSentence),
                                   {r.GetName(call.context.world), {}, {}, {}}, kSentenceLimit));
  });
}

// 171: the state's further spending total.
void FurtherSpending(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) {
    call.HandFloat(ReadWorkingCopy(r, [](const RegionState& s) { return s.economyValue213; }));
  });
}

// 191: whether the region is at war with anyone.
void AtWarWord(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) {
    const bool atWar = ReadWorkingCopy(r, [](const RegionState& s) { return s.warSet.Any(); });
    call.HandText(LocalizedEntry(LocalTexts().localphrases, atWar ? figure_phrase::kAtWar : figure_phrase::kAtPeace));
  });
}

// 207: shown while the player's region is at war with the bound one.
void AtWarWithPlayer(DisplayCall& call) {
  const CRegion* local = call.context.world.localRegion;
  WithRegion(call, [&](const CRegion& r) {
    call.visible =
        local != nullptr && ReadWorkingCopy(*local, [&](const RegionState& s) { return s.warSet.Has(r.regionNumber); });
  });
}

void PoliticalLeaning(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) { call.HandText(LocalizedEntry(LocalTexts().politic, GetPoliticBand(r))); });
}

// 230: how the player's region stands toward the bound one.
void StanceTowardPlayer(DisplayCall& call) {
  const CRegion* local = call.context.world.localRegion;
  if (local == nullptr) return;
  WithRegion(call, [&](const CRegion& r) {
    const std::lock_guard<std::recursive_mutex> hold(local->WorkingCopyLock());
    call.HandText(LocalizedEntry(LocalTexts().stance, local->GetRelationClass(false, r.regionNumber)));
  });
}

void ControllerName(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) { call.HandText(r.GetDisplayName(call.context.world)); });
}

void LandArea(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) { call.HandInteger(r.GetLandArea(call.context.world)); });
}

void GovernmentName(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) { call.HandText(LocalizedEntry(LocalTexts().govtype, r.govType)); });
}

int32_t Readiness(const CRegion& r) {
  return ReadWorkingCopy(r, [](const RegionState& s) { return s.defcon; });
}

void ReadinessNumber(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) { call.HandInteger(kReadinessLevels - Readiness(r)); });
}

void ReadinessName(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) { call.HandText(LocalizedEntry(LocalTexts().defcons, Readiness(r))); });
}

void Treasury(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) {
    call.HandFloat(r.treasury);
    call.checked = r.treasury < 0.0f;
  });
}

// 286: the average of the spending and tax rates the player set.
void SpendingAverage(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) {
    const std::lock_guard<std::recursive_mutex> hold(r.WorkingCopyLock());
    call.HandFloat(r.GetSpendingAverage(false));
  });
}

// 326 and 328: the state's yearly expenses and income in the player's period.
template <float RegionState::*Field>
void YearlyTotal(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) {
    call.HandFloat(ReadWorkingCopy(r, [](const RegionState& s) { return s.*Field; }) /
                   call.context.ui.displayMultiplier);
  });
}

// 281 (on) and 356 (shown): the automation switch k (0..3) of the state's flags.
std::optional<bool> StateSwitch(const DisplayCall& call) {
  const CRegion* region = call.sources.region;
  const int32_t k = BoundNumber(call);
  if (region == nullptr || k < 0 || k >= kStateSwitches) return std::nullopt;
  const uint32_t flags = ReadWorkingCopy(*region, [](const RegionState& s) { return s.stateFlags; });
  return ((flags >> (kStateSwitchShift + k)) & 1u) != 0;
}

void StateSwitchOn(DisplayCall& call) {
  call.KeepText();
  if (const auto on = StateSwitch(call)) call.checked = *on;
}

void StateSwitchShown(DisplayCall& call) {
  call.KeepText();
  if (const auto on = StateSwitch(call)) call.visible = *on;
}

// A trend marker: hidden while the figure equals the value kept at the end of the day before, shown
// and on when it fell.
template <typename T>
void ShowTrend(DisplayCall& call, T current, T kept) {
  call.KeepText();
  call.checked = kept > current;
  call.visible = kept != current;
}

// 240: the territory the day changed (the count against the one the end of the day kept) in area
// units, hexes by the hex size squared; on when it shrank.
void TerritoryChange(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) {
    const int64_t size = call.context.world.header.hexSize;
    const int64_t change = (int64_t{r.territoryTotal} - r.previousTerritory) * size * size;
    call.HandInteger(static_cast<int32_t>(std::clamp<int64_t>(change, INT32_MIN + 1, INT32_MAX - 1)));
    call.checked = change < 0;
  });
}

template <auto Current, auto Kept>
void Trend(DisplayCall& call) {
  WithRegion(call, [&](const CRegion& r) { ShowTrend(call, r.*Current, r.*Kept); });
}

constexpr CaseEntry kCases[] = {
    {168, RegionSentence},
    {171, FurtherSpending},
    {191, AtWarWord},
    {207, AtWarWithPlayer},
    {229, PoliticalLeaning},
    {240, TerritoryChange},
    {230, StanceTowardPlayer},
    {231, ControllerName},
    {233, RecordFloat<&CRegion::civApproval>},
    {235, RecordFloat<&CRegion::milApproval>},
    {241, RecordFloat<&CRegion::literacy>},
    {242, RecordFloat<&CRegion::popTotalArmy>},
    {243, RecordFloat<&CRegion::tourismRating>},
    {244, LandArea},
    {255, GovernmentName},
    {257, RecordFloat<&CRegion::refPopulation>},
    {259, RecordFloat<&CRegion::gdpc>},
    {263, RecordFloat<&CRegion::loanPrincipal>},
    {265, ReadinessNumber},
    {267, ReadinessName},
    {276, RecordFloat<&CRegion::unemployment>},
    {278, RecordFloat<&CRegion::inflation>},
    {279, RecordFloat<&CRegion::refPopulation>},
    {280, Treasury},
    {281, StateSwitchOn},
    {282, RecordFloat<&CRegion::loanPrincipal>},
    {284, RecordFloat<&CRegion::gdpc>},
    {286, SpendingAverage},
    {287, RecordFloat<&CRegion::creditRating>},
    {291, BoundListEntry<&L::socials>},
    {292, Trend<&CRegion::treasury, &CRegion::previousTreasury>},
    {293, Trend<&CRegion::gdpc, &CRegion::previousDayGdpc>},
    {294, Trend<&CRegion::refPopulation, &CRegion::previousRefPopulation>},
    {295, Trend<&CRegion::civApproval, &CRegion::previousCivApproval>},
    {296, Trend<&CRegion::milApproval, &CRegion::previousMilApproval>},
    {297, Trend<&CRegion::territoryTotal, &CRegion::previousTerritory>},
    {298, Trend<&CRegion::researchRate, &CRegion::previousResearchRate>},
    {299, Trend<&CRegion::techRank, &CRegion::previousTechRank>},
    {300, Trend<&CRegion::loanPrincipal, &CRegion::previousLoanPrincipal>},
    {326, YearlyTotal<&RegionState::expenseTotal>},
    {328, YearlyTotal<&RegionState::incomeTotal>},
    {356, StateSwitchShown},
};

}  // namespace

std::span<const CaseEntry> RegionStatisticDisplayCases() { return kCases; }
