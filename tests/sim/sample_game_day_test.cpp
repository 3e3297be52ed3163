/*
 * Loads the sample game, applies its session settings and prints the clock's starting fields and
 * the load status of the slots that hold a region, then runs three batches with pacing off and
 * prints the tick and day reached. Only the load and the batch results are asserted; the printed
 * values are there to be read.
 */
#include <gtest/gtest.h>

#include "sim/game_clock.h"
#include "sim/clock_steps.h"
#include "sim/session_start.h"
#include "support/manual_clock_machine.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "world/world.h"

TEST(SampleGameProbe, Loads) {
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  ApplySessionSettingsToGameState(world);
  printf("w %u h %u slots %d local %d economy %p tick %u left %u steps %d window %u\n", world.map.Width(), world.map.Height(), world.HighestSlot(), world.gameState.localSlot, (void*)world.economy.get(), world.gameState.currentTick, world.gameState.ticksLeftInDay, world.gameState.sweepStepsPerTick, world.gameState.tickWindow);
  for (int s = 0; s <= world.HighestSlot(); ++s) if (auto* r = world.PlayerRegion(s)) printf("slot %d status %d\n", s, r->LoadStatus());
  ScopedGameFloatMode fm;
  ManualClockMachine m;
  ClockSettings settings; settings.pacing = false;
  GameClock clock(world, m, settings, ProgramClockSteps());
  for (int d = 0; d < 3; ++d) ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
  printf("tick %u day %u\n", world.gameState.currentTick, world.gameState.currentDay);
}
