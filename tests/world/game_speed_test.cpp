// The game speed: levels from the options' thresholds, and what setting a level changes.
#include <gtest/gtest.h>

#include "data/game_options.h"
#include "support/recording_game_shell_port.h"
#include "world/game_speed.h"
#include "world/world.h"

namespace game_speed_test {

// With this bit set the thresholds count double: level 2 stands for speed 4 instead of 2.
constexpr uint32_t kSpeedDouble = 1u << 11;

// Options() is shared by the whole process, so the constructor copies it before changing it and
// the destructor puts it back. shell is declared before world and therefore outlives it, as the
// world keeps a pointer to it.
class GameSpeed : public ::testing::Test {
 protected:
  GameSpeed() : savedOptions_(Options()) {
    Options().speedRateSlices = {0, 1, 2, 4, 8, 16, 32};
    Options().flagWords[0] &= ~kSpeedDouble;
    world.Reset();
    world.SetPort(&shell);
  }
  ~GameSpeed() override { Options() = savedOptions_; }
  RecordingGameShellPort shell;
  CWorld world;

 private:
  GameOptions savedOptions_;
};

TEST_F(GameSpeed, TheLevelIsTheFirstThresholdTheSpeedDoesNotExceed) {
  // With plain thresholds 0, 1, 2, 4, speed 3 first fits under 4, which is level 3. Doubled they
  // are 0, 2, 4, 8, 16, so 3 gives level 2, 8 still fits level 3 and 9 needs level 4. Speed 33
  // exceeds them all and stays at the top level, 6.
  const struct {
    int32_t speed;
    bool doubled;
    int level;
  } cases[] = {{0, false, 0}, {3, false, 3}, {4, false, 3}, {32, false, 6}, {33, false, 6},
               {3, true, 2},  {8, true, 3},  {9, true, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    if (c.doubled) Options().flagWords[0] |= kSpeedDouble;
    else Options().flagWords[0] &= ~kSpeedDouble;
    world.gameState.gameSpeed = c.speed;
    EXPECT_EQ(GetSpeedLevel(world.gameState, Options()), c.level);
  }
}

TEST_F(GameSpeed, SettingALevelStoresItsValueAndRemembersTheLevelToResume) {
  SetGameSpeed(world, 9, false);  // above the top level: the top level
  EXPECT_EQ(world.gameState.gameSpeed, 32);
  EXPECT_EQ(world.gameState.resumeLevel, 6);
  EXPECT_TRUE(world.gameState.clockFlags & clock_flags::kTopSpeedSinglePlayer);

  Options().flagWords[0] |= kSpeedDouble;
  SetGameSpeed(world, 2, false);
  EXPECT_EQ(world.gameState.gameSpeed, 4);
  EXPECT_FALSE(world.gameState.clockFlags & clock_flags::kTopSpeedSinglePlayer);

  SetGameSpeed(world, -3, false);  // below 0: paused
  EXPECT_EQ(world.gameState.gameSpeed, 0);
  EXPECT_EQ(world.gameState.resumeLevel, 2);  // the last running level stays
  // Only the last call is checked, as the earlier speed changes may have reported too.
  const std::vector<std::string> shown = shell.CallsOf("ShowSpeedPaused");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "ShowSpeedPaused(1)");
}

TEST_F(GameSpeed, TimedTurnsAndMultiplayerHoldTheSpeedBack) {
  // With turnType 1 the speed stays at 8 until kTimedTurnRunning is set, even on a confirmed pass.
  world.gameState.gameSpeed = 8;
  world.gameState.turnType = 1;
  SetGameSpeed(world, 1, true);  // no turn running
  EXPECT_EQ(world.gameState.gameSpeed, 8);
  world.gameState.clockFlags |= clock_flags::kTimedTurnRunning;
  SetGameSpeed(world, 1, true);
  EXPECT_EQ(world.gameState.gameSpeed, 1);

  world.Net().multiplayer = true;
  // The level to resume is already stored on this pass, while the speed itself stays at 1.
  SetGameSpeed(world, 6, false);  // the working pass waits for the command's confirmed pass
  EXPECT_EQ(world.gameState.gameSpeed, 1);
  EXPECT_EQ(world.gameState.resumeLevel, 6);
  SetGameSpeed(world, 6, true);
  EXPECT_EQ(world.gameState.gameSpeed, 32);
  EXPECT_FALSE(world.gameState.clockFlags & clock_flags::kTopSpeedSinglePlayer);  // single player only
}

}  // namespace game_speed_test
