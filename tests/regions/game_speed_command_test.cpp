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

namespace {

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
      {true, false, 8, true},  {true, false, 0, false}, {true, true, 0, true},   {true, true, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "multiplayer " << c.multiplayer << ", confirmed " << c.confirmed << ", speed "
                                    << c.speed);
    world.Net().multiplayer = c.multiplayer;
    world.gameState.gameSpeed = 3;
    ApplyGameSpeedCommand(world, c.confirmed, c.speed);
    EXPECT_EQ(world.gameState.gameSpeed, c.applies ? c.speed : 3);
  }
}

TEST_F(GameSpeedCommand, ApplyingASpeedKeepsItsLevelToResumeAndShowsThePauseOnEveryMachine) {
  world.Net().multiplayer = true;
  const int32_t levelFour = SpeedValueOfLevel(Options(), 4);
  ASSERT_GT(levelFour, SpeedValueOfLevel(Options(), 3));
  world.gameState.resumeLevel = 1;

  ApplyGameSpeedCommand(world, false, levelFour);  // a peer's raise, applied on arrival
  EXPECT_EQ(world.gameState.resumeLevel, 4);
  EXPECT_EQ(shell.CallsOf("ShowSpeedPaused"), std::vector<std::string>{"ShowSpeedPaused(0)"});
  EXPECT_EQ(shell.CallsOf("RequestFullRefresh").size(), 1u);

  shell.Clear();
  ApplyGameSpeedCommand(world, true, 0);  // a peer's pause at its due tick
  EXPECT_EQ(world.gameState.gameSpeed, 0);
  EXPECT_EQ(world.gameState.resumeLevel, 4);  // the pause keeps the level to resume at
  EXPECT_EQ(shell.CallsOf("ShowSpeedPaused"), std::vector<std::string>{"ShowSpeedPaused(1)"});
  EXPECT_EQ(shell.CallsOf("RequestFullRefresh").size(), 1u);

  shell.Clear();
  ApplyGameSpeedCommand(world, true, -5);  // a forged speed below 0 pauses, nothing more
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

}  // namespace
