// The world tension level: the day's noted "defcon" of the neutral regions, limited to 3 in peace,
// 4 while the bloc leaders are at war, unchanged when no region was noted.
#include "regions/world_tension.h"

#include <gtest/gtest.h>

#include "world_day_world.h"

namespace world_tension_test {

TEST(WorldTension, FollowsTheNotedLevelAndTheBlocLeadersWar) {
  const struct {
    const char* name;
    uint8_t lowest, highest, current;
    int level;
    bool war;
    int expected;
  } cases[] = {
      {"no region noted today", 4, 0, 2, -1, true, 2},
      {"the noted highest", 1, 2, 3, -1, false, 2},
      {"at most 3 in peace", 1, 4, 1, -1, false, 3},
      {"a caller's level, at least the current one", 1, 1, 2, 1, false, 2},
      {"a caller's level above the current one", 1, 1, 1, 3, false, 3},
      {"4 while the bloc leaders are at war", 1, 1, 1, -1, true, 4},
  };
  for (const auto& c : cases) {
    CWorld world;
    BuildWorldDayWorld(world, 3);
    CGameState& state = world.gameState;
    state.blocLeaderSlots[0] = 1;
    state.blocLeaderSlots[1] = 2;
    if (c.war) world.PlayerRegion(1)->confirmed.warSet.Add(2);
    state.lowestNeutralDefcon = c.lowest;
    state.highestNeutralDefcon = c.highest;
    state.worldTension = c.current;
    UpdateWorldTension(world, c.level);
    EXPECT_EQ(state.worldTension, c.expected) << c.name;
    EXPECT_EQ(WorldTensionLevel(world), c.expected) << c.name;
  }
}

}  // namespace world_tension_test
