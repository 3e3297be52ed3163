// The start step's hot-seat turns and the start event, posted once.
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

}  // namespace game_start_step_test
