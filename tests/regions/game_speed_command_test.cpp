// The game-speed command (0x8003): which pass applies a speed, and what applying it changes.
#include "regions/game_speed_command.h"

#include <gtest/gtest.h>

#include "command_world.h"
#include "data/game_options.h"
#include "regions/command_drain.h"
#include "support/recording_game_shell_port.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/game_speed.h"

namespace game_speed_command_test {

class GameSpeedCommand : public ::testing::Test {
 protected:
  GameSpeedCommand() {
    BuildCommandWorld(world, 2);
    world.SetPort(&shell);
    shell.inGame = true;
  }

  // Every queued command due by `tick` runs, tick by tick, as the clock runs them.
  void RunTo(uint32_t tick) {
    for (uint32_t now = LoadCurrentTick(world) + 1; now <= tick; ++now) {
      StoreCurrentTick(world, now);
      DrainCommandQueue(world);
    }
  }

  RecordingGameShellPort shell;
  CWorld world;
};

TEST_F(GameSpeedCommand, EachSpeedAppliesInOnePassOnly) {
  const struct {
    bool multiplayer;
    bool confirmed;
    int speed;
    bool applies;
  } cases[] = {
      {false, false, 8, true}, {false, false, 0, true}, {false, true, 8, false}, {false, true, 0, false},
      {true, false, 8, false}, {true, false, 0, false}, {true, true, 0, true},   {true, true, 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "multiplayer " << c.multiplayer << ", confirmed " << c.confirmed << ", speed "
                                    << c.speed);
    world.Net().multiplayer = c.multiplayer;
    world.clockGate.StoreSpeed(world.gameState, 3);
    ApplyGameSpeedCommand(world, c.confirmed, c.speed, 0);
    EXPECT_EQ(world.gameState.gameSpeed, c.applies ? c.speed : 3);
  }
}

// A network game paused at tick 100 stands at its pause point, tick 101.
TEST_F(GameSpeedCommand, AResumeAppliesAtOnceWhereTheGameStandsAtThePauseItEnds) {
  world.Net().multiplayer = true;
  const struct {
    const char* what;
    uint32_t resumedAt;  // the tick the resume arrives at
    uint32_t point;      // the pause point it names
    int32_t afterArrival;
    int32_t afterPause;  // once the pause has fallen due at tick 100
  } cases[] = {
      {"standing at the point", 101, 101, 16, 16},
      {"before the pause fell due here", 98, 101, 8, 16},
      {"of an earlier pause", 101, 60, 0, 0},
      {"of a pause that never fell due here", 98, 99, 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BuildCommandWorld(world, 2, 98);
    world.clockGate.StoreSpeed(world.gameState, 8);
    const auto pauseFallsDue = [&] {
      StoreCurrentTick(world, 100);
      ApplyGameSpeedCommand(world, true, 0, 0);
      StoreCurrentTick(world, 101);
    };
    if (c.resumedAt > 100) pauseFallsDue();
    ApplyGameSpeedCommand(world, false, 16, c.point);
    EXPECT_EQ(world.gameState.gameSpeed, c.resumedAt > 100 ? c.afterPause : c.afterArrival);
    if (c.resumedAt <= 100) pauseFallsDue();
    EXPECT_EQ(world.gameState.gameSpeed, c.afterPause);
    EXPECT_EQ(world.clockGate.IsOpen(), c.afterPause > 0);
  }
}

TEST_F(GameSpeedCommand, ApplyingASpeedKeepsItsLevelToResumeAndShowsThePauseOnEveryMachine) {
  world.Net().multiplayer = true;
  const int32_t levelFour = SpeedValueOfLevel(Options(), 4);
  ASSERT_GT(levelFour, SpeedValueOfLevel(Options(), 3));
  world.gameState.resumeLevel = 1;

  ApplyGameSpeedCommand(world, true, levelFour, 0);  // a peer's raise at its due tick
  EXPECT_EQ(world.gameState.resumeLevel, 4);
  EXPECT_EQ(shell.CallsOf("ShowSpeedPaused"), std::vector<std::string>{"ShowSpeedPaused(0)"});
  EXPECT_EQ(shell.CallsOf("RequestFullRefresh").size(), 1u);

  shell.Clear();
  ApplyGameSpeedCommand(world, true, 0, 0);  // a peer's pause at its due tick
  EXPECT_EQ(world.gameState.gameSpeed, 0);
  EXPECT_EQ(world.gameState.resumeLevel, 4);  // the pause keeps the level to resume at
  EXPECT_EQ(shell.CallsOf("ShowSpeedPaused"), std::vector<std::string>{"ShowSpeedPaused(1)"});
  EXPECT_EQ(shell.CallsOf("RequestFullRefresh").size(), 1u);

  shell.Clear();
  ApplyGameSpeedCommand(world, true, -5, 0);  // a forged speed below 0 pauses, nothing more
  EXPECT_EQ(world.gameState.gameSpeed, 0);
  EXPECT_EQ(world.gameState.resumeLevel, 4);
}

TEST_F(GameSpeedCommand, APauseAndAResumeInSinglePlayerLeaveTheGameRunning) {
  const uint32_t posted = LoadCurrentTick(world);
  SetGameSpeed(world, 0, false);
  SetGameSpeed(world, 3, false);
  ASSERT_EQ(world.commandQueue.Count(), 2);
  RunTo(posted + world.gameState.tickWindow + 1);  // past both commands' due tick
  EXPECT_EQ(world.commandQueue.Count(), 0);
  EXPECT_EQ(world.gameState.gameSpeed, SpeedValueOfLevel(Options(), 3));
}

}  // namespace game_speed_command_test
