// Two machines of one game step through the daily world passes, one day per tick: loans, market,
// tension, the supranational region's chance events and offers, relations, spheres and a support
// victory that each machine's player sees differently. Their worlds must stay equal.
#include <gtest/gtest.h>

#include "lockstep_harness.h"
#include "regions/world_end_of_game.h"
#include "world_day_world.h"

namespace world_day_lockstep_test {

constexpr int kRegions = 5;
constexpr uint32_t kStartTick = 1000;

void SetUpGame(CWorld& world) {
  GiveWorldDayEconomy(world, kRegions);
  world.sessionSettings.sessionRandom = 0xBADC0DEu;
  world.sessionSettings.randomEvents = 40;
  world.sessionSettings.difficulty[2] = 5;
  world.sessionSettings.victoryType = kSupportVictory;
  world.gameState.closingDay = world.gameState.currentDay + 40;
  world.gameState.blocLeaderSlots[0] = 1;
  world.gameState.blocLeaderSlots[1] = 2;
  world.gameState.lowestNeutralDefcon = 2;
  world.gameState.highestNeutralDefcon = 3;
  world.support.leadingRegion = 3;
  const float spheres[] = {-0.8f, 0.8f, -0.2f, 0.3f, 0.6f};
  for (int number = 1; number <= kRegions; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    region.sphere = spheres[number - 1];
    region.emigration = 1000.0f * number;
    region.immigration = 500.0f;
    region.domSubsidyRating = 0.9f;
    region.worldIntegrity = 0.6f;
    region.confirmed.stateFlags |= state_flags::kWorldMarketMember;
    region.productRows[4].word[product_row::kOffered] = 2000.0f * number;
    region.productRows[4].word[product_row::kWanted] = 3000.0f;
    region.confirmed.productBlocks[4].word[9] = 1e6f;
    for (float& effect : region.socialEffects) effect = 0.1f;
    for (int p = 0; p < kWorldDayProducts; ++p) region.productRows[p].word[product_row::kStock] = 3.3e7f;
    region.gdp = 1e13f;
  }
  world.PlayerRegion(1)->confirmed.alliedSet.Add(3);
  world.PlayerRegion(3)->confirmed.alliedSet.Add(1);
  world.PlayerRegion(2)->confirmed.warSet.Add(4);
  world.PlayerRegion(4)->confirmed.warSet.Add(2);
  for (uint8_t kind : {loan_schedule::kDaily, loan_schedule::kWeekday, loan_schedule::kDayOfMonth}) {
    auto loan = std::make_unique<CLoans>();
    loan->rec.status = loan_status::kOpen;
    loan->rec.debtor = static_cast<uint8_t>(kind + 1);
    loan->rec.creditor = 0;
    loan->rec.scheduleKind = kind;
    loan->rec.scheduleDay = 3;
    loan->rec.amount = 1e9f;
    loan->rec.instalment = 2e7f;
    loan->rec.rate = 0.08f;
    loan->rec.flags = loan_flags::kTaken;
    loan->rec.id = 0x01000000u + kind;
    world.AddLoan(std::move(loan));
  }
}

TEST(WorldDayLockstep, TwoMachinesKeepEqualWorldsThroughTheWorldPasses) {
  LockstepPair pair(kRegions, kStartTick);
  SetUpGame(pair.host());
  SetUpGame(pair.peer());
  ASSERT_EQ(pair.DigestDifference(), "");
  pair.tickWork = [](CWorld& world, uint32_t) { RunWorldDay(world); };
  ASSERT_EQ(pair.RunTicksTo(kStartTick + 60), "");

  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->gameState.outcome, outcome::kSupportVictory);
    EXPECT_NE(world->gameState.winner, 0);
    EXPECT_EQ(world->gameState.worldTension, 3);
    EXPECT_GT(world->economy->worldPopulation, 0.0f);
  }
  // The winner is the region the daily support update crowned, the same on both machines.
  EXPECT_EQ(pair.host().gameState.winner, pair.peer().gameState.winner);
  // The days went by: spheres drifted.
  EXPECT_NE(pair.host().PlayerRegion(3)->sphere, -0.2f);
}

}  // namespace world_day_lockstep_test
