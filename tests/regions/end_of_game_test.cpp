// The end-of-game check: each victory type on its own, the shared outcome and the game event that
// tells this machine's player the result; and the world statistics it rests on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "regions/world_end_of_game.h"
#include "support/recording_game_shell_port.h"
#include "world_day_world.h"

namespace end_of_game_test {

// Builds small worlds and drives two routines on them: CheckEndOfGame, which settles the outcome
// and posts the result to this machine's player, and UpdateAlliancesAndWars, which refreshes the
// world's figures. The fixture tests set up the regions, go through Check, then read the outcome
// from gameState and the posted event from the recording port. An outcome stays once it is set, so
// a test that decides several games in one world has to clear it in between. The WorldStatistics
// tests build their own world and call the daily update directly.
constexpr int kRegions = 4;
constexpr uint64_t kNoEvent = 0;

class EndOfGameTest : public ::testing::Test {
 protected:
  EndOfGameTest() {
    BuildWorldDayWorld(world, kRegions);
    // Regions 1 and 2 lead the two blocs, so a sphere victory below names one of them as its
    // winner.
    world.gameState.blocLeaderSlots[0] = 1;
    world.gameState.blocLeaderSlots[1] = 2;
    world.SetPort(&shell);
  }

  // Runs one check with the closing day placed relative to today: 0 makes today the closing day,
  // -1 puts it behind us so that time has run out, and 100 leaves it far ahead, which shows that a
  // victory does not wait for it.
  void Check(int victoryType, int closingOffset) {
    world.sessionSettings.victoryType = static_cast<uint8_t>(victoryType);
    world.gameState.closingDay = world.gameState.currentDay + closingOffset;
    CheckEndOfGame(world);
  }
  // The code of the last game event posted to the window (0 when none), taken.
  uint64_t TakeGameEvent() {
    const std::vector<std::string> events = shell.CallsOf("PostGameEvent");
    shell.Clear();
    // The size of the literal counts its terminating zero, 14 for 13 letters, so the cut also
    // drops the opening parenthesis; stoull then reads the digits and stops at the first character
    // that is not one.
    return events.empty() ? kNoEvent : std::stoull(events.back().substr(sizeof "PostGameEvent"));
  }
  void SetSpheres(float a, float b, float c, float d) {
    const float spheres[] = {a, b, c, d};
    for (int number = 1; number <= kRegions; ++number) world.PlayerRegion(number)->sphere = spheres[number - 1];
  }

  // Declared before the world, which is given its address, so that it is destroyed after the
  // world.
  RecordingGameShellPort shell;
  CWorld world;
};

// Event 98 tells the local player, region 1, that the game ended without a win for it; event 99
// reports a win.
TEST_F(EndOfGameTest, SupportVictoryCrownsTheLeadingRegionAfterTheClosingDay) {
  world.support.leadingRegion = 2;
  Check(kSupportVictory, 0);  // the closing day itself: a countdown only
  EXPECT_EQ(world.gameState.outcome, 0u);
  Check(kSupportVictory, -1);
  EXPECT_EQ(world.gameState.outcome, outcome::kSupportVictory);
  EXPECT_EQ(world.gameState.winner, 2);
  EXPECT_TRUE(world.gameState.winners.Has(2));
  EXPECT_FALSE(world.gameState.winners.Has(1));
  EXPECT_EQ(TakeGameEvent(), 98u);
  // A decided game is not decided again.
  world.support.leadingRegion = 1;
  Check(kSupportVictory, -1);
  EXPECT_EQ(world.gameState.winner, 2);
  EXPECT_EQ(TakeGameEvent(), kNoEvent);
}

TEST_F(EndOfGameTest, SupportVictoryOfTheLocalRegionIsWonHere) {
  world.support.leadingRegion = 1;
  Check(kSupportVictory, -1);
  EXPECT_EQ(world.gameState.outcome, outcome::kSupportVictory);
  EXPECT_EQ(TakeGameEvent(), 99u);
}

// Three spheres at 0.9 against one at -0.9 give the game to region 1, three below zero against one
// at 0.9 give it to region 2, and two on each side decide nothing. The closing day is 100 days
// off, so the bands alone bring the result.
TEST_F(EndOfGameTest, SphereVictoryByTheBands) {
  const struct {
    const char* name;
    float spheres[kRegions];
    int winner;
    uint64_t event;
  } cases[] = {
      {"one region left with the first bloc", {-0.9f, 0.9f, 0.9f, 0.9f}, 1, 99},
      {"at most one with the second bloc", {-0.9f, 0.9f, -0.9f, -0.4f}, 2, 98},
      {"both blocs hold two", {-0.9f, 0.9f, -0.9f, 0.9f}, 0, kNoEvent},
  };
  for (const auto& c : cases) {
    // Without this reset the outcome of the case before would stand and the next check would
    // decide nothing.
    world.gameState.outcome = 0;
    world.gameState.winner = 0;
    world.gameState.winners = RegionSet{};
    SetSpheres(c.spheres[0], c.spheres[1], c.spheres[2], c.spheres[3]);
    Check(kSphereVictory, 100);
    EXPECT_EQ(world.gameState.outcome, c.winner != 0 ? outcome::kSphereVictory : 0u) << c.name;
    EXPECT_EQ(world.gameState.winner, c.winner) << c.name;
    EXPECT_EQ(TakeGameEvent(), c.event) << c.name;
  }
}

TEST_F(EndOfGameTest, ScoreVictoriesInSinglePlayer) {
  for (int type = kFirstScoreVictory; type <= kLastScoreVictory; ++type) {
    world.gameState.outcome = 0;
    world.gameState.winners = RegionSet{};
    // A pointer to member lets the same setup, check and clean-up serve whichever score the
    // victory type ranks by.
    float RegionRecord::*score = nullptr;
    switch (type) {
      case 4:
        score = &RegionRecord::politicalEffectAccumulator;
        break;
      case 5:
        score = &RegionRecord::internationalEffectAccumulator;
        break;
      case 6:
        score = &RegionRecord::economyScore;
        break;
      case 7:
        score = &RegionRecord::researchScore;
        break;
      case 8:
        score = &RegionRecord::civilianApprovalAccumulator;
        break;
      default:
        score = &RegionRecord::militaryApprovalAccumulator;
        break;
    }
    // Gives 10, 20, 30 and 40; region 4 is then lowered to 30, so regions 3 and 4 share the
    // highest score.
    for (int number = 1; number <= kRegions; ++number) world.PlayerRegion(number)->*score = 10.0f * number;
    world.PlayerRegion(4)->*score = 30.0f;  // equal to region 3: the first of equal scores wins
    Check(type, 100);
    EXPECT_EQ(world.gameState.outcome, 0u) << type;  // before the closing day only a countdown
    Check(type, -1);
    EXPECT_EQ(world.gameState.outcome, outcome::kScoreVictory) << type;
    EXPECT_TRUE(world.gameState.winners.Has(3)) << type;
    EXPECT_FALSE(world.gameState.winners.Has(4)) << type;
    EXPECT_EQ(TakeGameEvent(), 98u) << type;
    // Cleared so that the scores of this type cannot influence the check of the next one.
    for (int number = 1; number <= kRegions; ++number) world.PlayerRegion(number)->*score = 0;
  }
}

TEST_F(EndOfGameTest, WithoutAScoreAboveTheLimitTheLocalRegionWins) {
  // At -2e9 no region has a score high enough to be picked, so the check falls back on the local
  // region instead of ending without a winner.
  for (int number = 1; number <= kRegions; ++number) world.PlayerRegion(number)->economyScore = -2e9f;
  Check(6, -1);
  EXPECT_EQ(world.gameState.outcome, outcome::kScoreVictory);
  EXPECT_TRUE(world.gameState.winners.Has(1));
  EXPECT_EQ(TakeGameEvent(), 99u);
}

TEST_F(EndOfGameTest, TimeOutVictoryAndTheEndOfOtherTypes) {
  world.PlayerRegion(1)->regionFlags |= region_flags::kTimeoutVictory;
  Check(1, -1);
  EXPECT_EQ(world.gameState.outcome, outcome::kTimeoutVictory);
  EXPECT_TRUE(world.gameState.winners.Has(1));
  EXPECT_EQ(TakeGameEvent(), 99u);

  world.gameState.outcome = 0;
  world.gameState.winners = RegionSet{};
  // With the flag gone the same expired game ends as a plain time-out, which the local player is
  // told of as a loss.
  world.PlayerRegion(1)->regionFlags = 0;
  Check(1, -1);
  EXPECT_EQ(world.gameState.outcome, outcome::kTimeOut);
  EXPECT_EQ(TakeGameEvent(), 98u);
}

TEST_F(EndOfGameTest, MultiplayerGamesDoNotEndByTime) {
  ScopedSession session(world.Net(), true, true);
  for (int type : {1, 4, 9}) {
    Check(type, -1);
    EXPECT_EQ(world.gameState.outcome, 0u) << type;
  }
  // Nothing has been taken since the loop began, so this one look covers all three victory types.
  EXPECT_EQ(TakeGameEvent(), kNoEvent);
}

TEST_F(EndOfGameTest, AlliedVictoryWhenEveryRegionStandsInOneAlliance) {
  // The option works beside the victory type: type 1 with 100 days left would not end the game by
  // itself.
  world.sessionSettings.optionFlags |= session_options::kAlliedVictory;
  CRegion& leader = *world.PlayerRegion(3);
  leader.confirmed.alliedSet.Add(1);
  leader.confirmed.alliedSet.Add(2);
  Check(1, 100);
  EXPECT_EQ(world.gameState.outcome, 0u);  // region 4 stands outside
  leader.confirmed.alliedSet.Add(4);
  Check(1, 100);
  EXPECT_EQ(world.gameState.outcome, outcome::kAlliedVictory);
  // Region 3 wins too, though its own allied set holds only 1, 2 and 4; the region whose set is
  // examined counts as part of the alliance.
  for (int number = 1; number <= kRegions; ++number) EXPECT_TRUE(world.gameState.winners.Has(number)) << number;
  EXPECT_EQ(TakeGameEvent(), 99u);
}

TEST(WorldStatistics, AnEmptyWorldKeepsItsFiguresFinite) {
  CWorld world;
  BuildWorldDayWorld(world, 3);
  for (int number = 1; number <= 3; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    // Population and GDP both at zero would make GDP per head 0 / 0. A NaN equals nothing, so the
    // equality checks below would catch it as well as the isfinite check.
    region.refPopulation = 0;
    region.gdp = 0;
  }
  UpdateAlliancesAndWars(world);
  EXPECT_EQ(world.economy->worldGdpPerHead, 1000.0f);  // yesterday's, not 0 / 0
  EXPECT_EQ(world.economy->worldInflation, 0.0f);
  EXPECT_EQ(world.economy->worldPopulation, 0.0f);
  EXPECT_TRUE(std::isfinite(world.economy->gdpcBase));
}

TEST(WorldStatistics, SpheresDriftTowardTheStrongerBloc) {
  CWorld world;
  BuildWorldDayWorld(world, 4);
  world.gameState.blocLeaderSlots[0] = 1;
  world.gameState.blocLeaderSlots[1] = 2;
  // The second bloc leader holds the largest unit counts; the first leads every rating.
  world.PlayerRegion(2)->unitsInServiceFirst[0] = 50;
  // Two separate unit counts are raised, and each is compared on its own; hence the factor 2 in
  // the sum for region 4.
  world.PlayerRegion(2)->unitCounters[0] = 50;
  CRegion& first = *world.PlayerRegion(1);
  first.milApproval = first.civApproval = first.worldIntegrity = 0.9f;
  world.PlayerRegion(3)->sphere = 0.6f;
  world.PlayerRegion(4)->sphere = 0.0f;
  UpdateAlliancesAndWars(world);
  // At 0.6 the unit counts pull no further; the four ratings push toward the first bloc.
  EXPECT_FLOAT_EQ(world.PlayerRegion(3)->sphere, 0.6f + 4 * 0.0001f);
  // From 0 both unit counts still pull, so the day's change is -0.0002 + 0.0004 = 0.0002. The
  // comparison allows for rounding, since steps added one by one need not equal the product
  // exactly.
  EXPECT_FLOAT_EQ(world.PlayerRegion(4)->sphere, 2 * -0.0001f + 4 * 0.0001f);
  EXPECT_EQ(world.PlayerRegion(1)->sphere, 0.0f);  // the leaders themselves stay
}

// Relations drift toward every other player slot, whether its region is active or not.
TEST(WorldStatistics, RelationsDriftTowardEveryOtherSlot) {
  CWorld world;
  BuildWorldDayWorld(world, 4);
  // Being inactive stops region 3's own relations from moving, but it remains a target of region
  // 1's drift: activity matters for the region that holds the relation, not for the one it is
  // about.
  world.PlayerRegion(3)->status = region_status::kEliminated;
  CRegion& one = *world.PlayerRegion(1);
  for (int other : {2, 3}) one.confirmed.alliedSet.Add(other);
  UpdateAlliancesAndWars(world);
  for (int other : {2, 3}) {
    EXPECT_FLOAT_EQ(one.regard[other], 0.5f * 0.0025f) << other;
    EXPECT_FLOAT_EQ(one.opinion[other], 0.0005f) << other;
  }
  EXPECT_EQ(one.regard[1], 0.0f) << "not toward itself";
  EXPECT_EQ(world.PlayerRegion(3)->regard[1], 0.0f) << "an inactive region's own relations stay";
}

TEST(WorldStatistics, SphereBandsAndTheBlocShift) {
  CWorld world;
  BuildWorldDayWorld(world, 4);
  const float spheres[] = {-0.9f, -0.4f, 0.0f, 0.9f};
  for (int number = 1; number <= 4; ++number) world.PlayerRegion(number)->sphere = spheres[number - 1];
  UpdateAlliancesAndWars(world);
  // One region each in bands 0, 1 and 2 for -0.9, -0.4 and 0.0, none in band 3, and the one at 0.9
  // in band 4.
  const uint8_t expected[] = {1, 1, 1, 0, 1};
  for (int band = 0; band < 5; ++band) EXPECT_EQ(world.gameState.sphereBandsToday[band], expected[band]) << band;
  // Region 3 moves to the second bloc's side: the shift counts it.
  world.PlayerRegion(3)->sphere = 0.9f;
  // The shift is measured against the spheres left by the first update, so two updates are needed
  // to see one.
  UpdateAlliancesAndWars(world);
  EXPECT_EQ(world.gameState.sphereBandsToday[4], 2);
  EXPECT_EQ(world.gameState.blocShift, 1);
  EXPECT_EQ(world.PlayerRegion(3)->previousSphere, world.PlayerRegion(3)->sphere);
}

}  // namespace end_of_game_test
