/*
 * Fixes the inputs of one strategy run and carries out its decisions. The constructor copies the
 * region's working state and draws the pacing numbers once, so later tests in the run agree on
 * them, while treasuries are still read live. Decisions leave as posted commands or deal offers,
 * except the shared enemy, which is stored directly in the regions.
 */
#include "sim/ai_strategy_run.h"

#include <cmath>
#include <utility>

#include "data/game_date.h"
#include "sim/ai_command_post.h"
#include "sim/region_ai_state.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region_ai_fields.h"
#include "world/world.h"

namespace {

// Collapse: approval this low, territory lost beyond three times what is left.
constexpr float kCollapseApproval = 1.0f;
constexpr float kCollapseTerritoryFactor = 3.0f;

}  // namespace

uint32_t TruncatedWord(float value) {
  if (!std::isfinite(value)) return 0;
  // Every float of the game's range fits a 64-bit integer after truncation; the rhythms use its low
  // 32 bits, as unsigned sums wrap.
  constexpr double kLimit = 9.0e18;
  const double truncated = std::trunc(static_cast<double>(value));
  if (truncated >= kLimit || truncated <= -kLimit) return 0;
  // The signed step keeps negatives defined, as converting a negative float straight to unsigned
  // is not: -1.5 becomes -1, then 0xFFFFFFFF.
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(truncated)));
}

StrategyRun::StrategyRun(CWorld& w, CRegion& region, RegionAiState& state) : world(w), me(region), ai(state) {
  me.CopyWorkingStateTo(working);
  // Read once so that v and t8 come from the same instant: 1000 ms adds 250 to v and makes t8 125.
  const uint32_t milliseconds = ai.wallMilliseconds();
  const uint32_t today = LoadClockWord(world.gameState.currentDay);
  v = TruncatedWord(me.treasury) + milliseconds / 4 + today;
  t8 = milliseconds / 8;
  GameDate date;
  date.dayNumber = static_cast<int32_t>(today);
  DayNumberToDate(date);
  year = date.year;
  difficulty = world.sessionSettings.difficulty[0];
  activity = world.sessionSettings.difficulty[2];
  variation = world.sessionSettings.aiStance;
}

// Returns null for 0, negatives and numbers past the highest slot, so callers must test the
// result.
CRegion* StrategyRun::Region(int number) const {
  return number >= 1 && number <= world.HighestSlot() ? world.PlayerRegion(number) : nullptr;
}

void StrategyRun::CommandFor(int region, uint32_t code, int32_t a1, int32_t a2, int32_t a3) const {
  PostAiCommand(world, region, code, 0, a1, a2, a3);
}

bool StrategyRun::CanHelpPoor(const CRegion& other) const {
  constexpr float kLeastOwnMoneyShare = 0.05f;
  constexpr float kPoorRegionShare = 0.005f;
  return me.treasury > kLeastOwnMoneyShare * working.expenseTotal &&
         other.treasury < kPoorRegionShare * other.confirmed.expenseTotal;
}

void StrategyRun::Automation(int index, bool on) const { Command(command_code::kSetAutomation, index, on ? 1 : 0); }

// The proposal is taken by value, so stamping the event and first parameter leaves the caller's
// copy unchanged.
void StrategyRun::Offer(DealProposal proposal) const {
  proposal.newsEvent = kStrategyOfferEvent;
  proposal.newsParameters[0] = me.regionNumber;
  ProposeDealOffer(world, me, proposal);
}

void StrategyRun::NameSharedEnemy(int enemy) const {
  // Empty slots are skipped. The field keeps only the low 8 bits of the number, and the relaxed
  // store orders no other data.
  for (int number = 1; number <= world.HighestSlot(); ++number)
    if (CRegion* region = world.PlayerRegion(number))
      AiSharedEnemy(*region).store(static_cast<uint8_t>(enemy), std::memory_order_relaxed);
}

// Civil approval weighs four times military: 0.2 and 0.1 give 0.9, which passes. Net loss must
// also exceed three times the remaining territory.
bool IsCollapsing(const CRegion& region) {
  const float lost = region.territoryLost[0] - region.territoryGained[0];
  return 4.0f * region.civApproval + region.milApproval < kCollapseApproval &&
         lost > kCollapseTerritoryFactor * static_cast<float>(region.territoryTotal);
}
