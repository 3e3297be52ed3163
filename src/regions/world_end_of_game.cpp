// The daily end-of-game check. Every machine of a game decides alike: the outcome, the winner and
// the set of winners come from shared state only. Which outcome this machine's player sees (won or
// lost) is only the game event posted to its window, 99 when the local region is among the winners,
// else 98.
#include "regions/world_end_of_game.h"

#include <algorithm>

#include "platform/window_messages.h"
#include "regions/count_players_at_level.h"
#include "world/game_command.h"
#include "world/game_end_message.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kCountdownDays = 99;

namespace event {
constexpr int kSupportCountdown = 268;
constexpr int kSupportEndDay = 272;
constexpr int kSupportCountdownSecond = 327;
constexpr int kGameCountdown = 982;
}  // namespace event

struct Ending {
  CWorld& world;
  CGameState& state;
  int local;
  bool multiplayer;
};

void PostGameEvent(const Ending& e) {
  const bool localWon = e.state.winners.Has(e.local);
  PostGameEndMessage(e.world, localWon);
}

void Decide(const Ending& e, uint32_t outcome, int winner) {
  e.state.outcome = outcome;
  if (winner > 0) {
    e.state.winner = static_cast<uint8_t>(winner);
    e.state.winners.Add(winner);
  }
  PostGameEvent(e);
}

bool Counts(const CWorld& world, const CRegion& region) {
  const bool onlyInScenario = (world.sessionSettings.optionFlags & session_options::kLimitInScenario) != 0;
  return !onlyInScenario || (region.regionFlags & region_flags::kInScenario) != 0;
}

void RaiseCountdown(const Ending& e, int id, int daysLeft) {
  CRegion* local = e.world.PlayerRegion(e.local);
  if (local != nullptr && e.local != 0)
    local->RaiseEvent(e.world, e.local, id, nullptr, static_cast<uint32_t>(daysLeft), 0, 0, 0, 0, false);
}

// The region with the most world support wins once the closing day has passed; the others are
// annexed into it. In single player the local region is spared, so that its player still holds
// a region when the game ends; in multiplayer no machine's own region is spared, or the machines
// would annex differently.
void SupportVictory(const Ending& e) {
  const uint32_t end = e.state.closingDay;
  const uint32_t today = e.state.currentDay;
  if (end == 0) return;
  if (today > end) {
    const int winner = static_cast<int>(e.world.support.leadingRegion);
    CRegion* winnerRegion = e.world.PlayerRegion(winner);
    if (winner <= 0 || !RegionIsActive(winnerRegion, false)) return;
    const int last = e.world.HighestSlot();
    for (int number = 1; number <= last; ++number) {
      CRegion* region = e.world.PlayerRegion(number);
      if (number == winner || !RegionIsActive(region, false) || !Counts(e.world, *region)) continue;
      if (!e.multiplayer && number == e.local) continue;
      region->AnnexInto(e.world, true, winner, 1, 1, true);
    }
    Decide(e, outcome::kSupportVictory, winner);
    return;
  }
  const int daysLeft = static_cast<int>(end - today);
  if (daysLeft == 0) {
    RaiseCountdown(e, event::kSupportEndDay, 0);
  } else if (daysLeft <= kCountdownDays) {
    RaiseCountdown(e, event::kSupportCountdown, daysLeft);
    RaiseCountdown(e, event::kSupportCountdownSecond, daysLeft);
  }
}

void SphereVictory(const Ending& e) {
  int winner = 0;
  if (CountPlayersAtLevel(e.world, 0) + CountPlayersAtLevel(e.world, 1) < 2) {
    winner = e.state.blocLeaderSlots[0];
  } else if (CountPlayersAtLevel(e.world, 3) + CountPlayersAtLevel(e.world, 4) <= 1) {
    winner = e.state.blocLeaderSlots[1];
  }
  if (winner != 0) Decide(e, outcome::kSphereVictory, winner);
}

// The first active region with the highest score above -1e9; the local region when none has one.
int BestScore(const Ending& e, float RegionRecord::*score) {
  int best = e.local;
  float bestScore = -1e9f;
  const int last = e.world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    const CRegion* region = e.world.PlayerRegion(number);
    if (RegionIsActive(region, false) && region->*score > bestScore) {
      bestScore = region->*score;
      best = number;
    }
  }
  return best;
}

float RegionRecord::*ScoreOfType(int type) {
  static constexpr float RegionRecord::*kScores[] = {&RegionRecord::politicalEffectAccumulator,
                                                     &RegionRecord::internationalEffectAccumulator,
                                                     &RegionRecord::economyScore,
                                                     &RegionRecord::researchScore,
                                                     &RegionRecord::civilianApprovalAccumulator,
                                                     &RegionRecord::militaryApprovalAccumulator};
  return kScores[type - kFirstScoreVictory];
}

// Single player only: the local region's view is this machine's alone.
void TimedVictory(const Ending& e, int type) {
  const uint32_t end = e.state.closingDay;
  const uint32_t today = e.state.currentDay;
  if (end == 0) return;
  if (today > end && !e.multiplayer) {
    const CRegion* local = e.world.PlayerRegion(e.local);
    if (local != nullptr && (local->regionFlags & region_flags::kTimeoutVictory) != 0) {
      Decide(e, outcome::kTimeoutVictory, e.local);
    } else if (type >= kFirstScoreVictory && type <= kLastScoreVictory) {
      Decide(e, outcome::kScoreVictory, BestScore(e, ScoreOfType(type)));
    } else {
      Decide(e, outcome::kTimeOut, 0);
    }
    return;
  }
  if (today <= end && end - today <= static_cast<uint32_t>(kCountdownDays))
    RaiseCountdown(e, event::kGameCountdown, static_cast<int>(end - today));
}

// Allied victory: every region that counts stands in one alliance. The check is made from every
// active region's view in turn (not only the local region's), so every machine finds the same.
void AlliedVictory(const Ending& e) {
  const int last = e.world.HighestSlot();
  RegionSet counted;
  for (int number = 1; number <= last; ++number) {
    const CRegion* region = e.world.PlayerRegion(number);
    if (RegionIsActive(region, false) && Counts(e.world, *region)) counted.Add(number);
  }
  for (int number = 1; number <= last; ++number) {
    const CRegion* viewer = e.world.PlayerRegion(number);
    if (!RegionIsActive(viewer, false)) continue;
    bool allAllied = true;
    for (int other = 1; other <= last && allAllied; ++other)
      allAllied = !counted.Has(other) || other == number || viewer->confirmed.alliedSet.Has(other);
    if (!allAllied) continue;
    for (int other = 1; other <= last; ++other)
      if (counted.Has(other) || other == number) e.state.winners.Add(other);
    Decide(e, outcome::kAlliedVictory, 0);
    return;
  }
}

}  // namespace

void CheckEndOfGame(CWorld& world) {
  CGameState& state = world.gameState;
  // A decided game stays decided: the check neither annexes nor announces twice.
  if (state.outcome != 0) return;
  const Ending e{world, state, LocalRegionIndex(world), world.Net().multiplayer};
  const int type = world.sessionSettings.victoryType;
  if (type == kSupportVictory) {
    SupportVictory(e);
  } else if (type == kSphereVictory) {
    SphereVictory(e);
  } else {
    TimedVictory(e, type);
  }
  if (state.outcome == 0 && (world.sessionSettings.optionFlags & session_options::kAlliedVictory) != 0)
    AlliedVictory(e);
}
