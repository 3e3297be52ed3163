// The game-state block goes into a saved game and comes back byte for byte: the clock's fields and
// the stretches no field names alike (a loaded game is paused). Its layout is checked where it is
// declared; the speed levels in game_speed_test.cpp.
#include "world/game_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sim/saved_game_load.h"
#include "support/sample_world.h"
#include "support/temp_folder.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace game_state_test {

TEST(GameState, TheClockAndTheUnnamedBytesComeBackFromASavedGame) {
  CWorld original;
  BuildSampleWorld(original);
  CGameState& s = original.gameState;
  s.currentTick = 0x01020304;
  s.tickWindow = 25;
  s.turnCountdown = 77;
  s.ticksLeftInDay = 1321;
  s.timeOfDaySlot = 1;
  s.clockFlags = clock_flags::kDayParity | clock_flags::kSecondAutosaveName;
  s.resumeLevel = 5;
  s.gameSpeed = 12;
  s.sweepRegister = 2048;
  s.sweepStepsPerTick = 4;
  s.daysPerBatch = 3;
  s.batchCounter = 41;
  s.blocLeaderSlots[0] = 1;
  s.blocLeaderSlots[1] = 2;
  s.fileFlags = game_file_flags::kGameDecided;
  for (size_t i = 0; i < sizeof s.reserved1304; ++i) s.reserved1304[i] = static_cast<uint8_t>(0xA0 + i);
  s.startHex = 0x00050007;
  s.secondStartWord = 0x12345678;
  for (size_t i = 0; i < sizeof s.reserved1412; ++i) s.reserved1412[i] = static_cast<uint8_t>(i * 3 + 1);
  for (size_t i = 0; i < sizeof s.reserved1472; ++i) s.reserved1472[i] = static_cast<uint8_t>(0x55 ^ i);

  TempFolder temp;
  const std::string folder = temp.path().string() + "/";
  ASSERT_EQ(WriteSavedGame(original, "clock", folder), kResultOk);
  CWorld loaded;
  loaded.Reset();
  ASSERT_EQ(LoadSavedGame(loaded, "clock", folder), kResultOk);

  CGameState expected = s;
  expected.gameSpeed = 0;  // a loaded game waits for its player
  const auto bytes = [](const CGameState& state, size_t from, size_t to) {
    return std::string(reinterpret_cast<const char*>(&state) + from, to - from);
  };
  // From the session's kind to the end: the clock, the counters, the sweep and the unnamed stretches.
  EXPECT_EQ(bytes(loaded.gameState, 1124, kGameStateSize), bytes(expected, 1124, kGameStateSize));
}

}  // namespace game_state_test
