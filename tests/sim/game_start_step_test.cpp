// The start step's hot-seat turns, the government chosen in the lobby and the start event, posted
// once.
#include "sim/game_start_step.h"

#include <gtest/gtest.h>

#include "support/economy_world.h"
#include "world/region.h"
#include "world/world.h"

namespace game_start_step_test {

TEST(GameStartStep, HotSeatPlayersTakeTheLocalSlotInTurnThenSlotZero) {
  CWorld world;
  BuildEconomyWorld(world, 6);
  world.gameState.sessionKind = 1;
  for (const int human : {2, 5}) world.PlayerRegion(human)->status = region_status::kActiveHuman;
  ASSERT_TRUE(IsHotSeatSession(world));

  world.gameState.localSlot = 4;
  EXPECT_TRUE(TakeNextHotSeatPlayer(world, true)) << "the first step starts from slot 1";
  EXPECT_EQ(world.gameState.localSlot, 2);
  EXPECT_EQ(world.localRegion, world.PlayerRegion(2));
  EXPECT_TRUE(TakeNextHotSeatPlayer(world, false));
  EXPECT_EQ(world.gameState.localSlot, 5);
  EXPECT_FALSE(TakeNextHotSeatPlayer(world, false)) << "none left";
  EXPECT_EQ(world.gameState.localSlot, 0);

  world.gameState.sessionKind = 0;
  EXPECT_FALSE(IsHotSeatSession(world));
}

TEST(GameStartStep, TheStartEventIsPostedOnceThenCleared) {
  CWorld world;
  BuildEconomyWorld(world);
  world.gameState.localSlot = 1;
  world.gameState.startEvent = 499;
  PostStartEventNews(world);
  EXPECT_EQ(world.gameState.startEvent, 0u);
}

// The chosen government replaces the region's; one its people support little costs world standing
// and civilian approval and brings military approval, one they welcome (support 0.75 or more) costs
// nothing; the type it has, none chosen, a type outside the table or a multiplayer game change nothing.
TEST(GameStartStep, TheChosenGovernmentIsTakenAtACostBelowWelcomeSupport) {
  const struct {
    const char* name;
    int posture;
    float support;
    bool multiplayer;
    int govType;  // afterwards, from 1
    bool costs;
  } cases[] = {{"little support", 3, 0.25f, false, 3, true},        {"welcomed", 3, 0.8f, false, 3, false},
               {"the government it has", 1, 0.0f, false, 1, false}, {"none chosen", 0, 0.0f, false, 1, false},
               {"outside the table", 8, 0.0f, false, 1, false},     {"multiplayer", 3, 0.25f, true, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildEconomyWorld(world);
    world.Net().multiplayer = c.multiplayer;
    CRegion& region = *world.PlayerRegion(1);
    region.govType = 1;
    if (c.posture >= 0 && c.posture < 8) region.governmentSupport[c.posture] = c.support;
    region.worldIntegrity = region.civApproval = region.milApproval = 0.5f;
    ApplyChosenPosture(world, region, c.posture);
    EXPECT_EQ(region.govType, c.govType);
    EXPECT_EQ(region.worldIntegrity < 0.5f, c.costs);
    EXPECT_EQ(region.civApproval < 0.5f, c.costs);
    EXPECT_EQ(region.milApproval > 0.5f, c.costs);
  }
}

}  // namespace game_start_step_test
