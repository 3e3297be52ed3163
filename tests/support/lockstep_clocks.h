#pragma once
// Two machines of one game on their game clocks: a lockstep pair (regions/lockstep_harness.h) whose
// worlds `build` makes, each with a clock of the program's steps, pacing off and the daily
// accumulators reset as a session start resets them. `Run` advances both clocks tick by tick and
// returns the first difference of their worlds ("tick N: <field>"), empty while they stay equal.
// For the test programs that link the lockstep harness.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "regions/lockstep_harness.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "support/manual_clock_machine.h"
#include "support/sample_game.h"
#include "units/unit_schedule_rebuild.h"
#include "world/world.h"

class LockstepClocks {
 public:
  LockstepClocks(const std::function<void(CWorld& world)>& build, uint32_t tickWindow, uint32_t seed)
      : pair(build, tickWindow, seed),
        hostClock(pair.host(), hostMachine_, Settings(), ProgramClockSteps()),
        peerClock(pair.peer(), peerMachine_, Settings(), ProgramClockSteps()) {
    hostClock.ResetDailyAccumulators();
    peerClock.ResetDailyAccumulators();
  }

  // `ticks` minute ticks on both machines (LockstepPair::RunGameClocks): the cells, clocks and units
  // compared after every tick, the whole digests after every `compareEvery`th and each day's last.
  std::string Run(uint32_t ticks, uint32_t compareEvery = 1) {
    return pair.RunGameClocks(hostClock, peerClock, ticks, compareEvery);
  }
  bool IsHost(const CWorld& world) { return &world == &pair.host(); }

  // The sample game as a new game's session start leaves it: loaded, its units filed in their
  // schedules.
  static void LoadSample(CWorld& world) {
    ASSERT_EQ(LoadSampleGame(world), kResultOk);
    RebuildUnitSchedules(world);
  }

 private:
  static ClockSettings Settings() {
    ClockSettings settings;
    settings.pacing = false;
    return settings;
  }
  ManualClockMachine hostMachine_;
  ManualClockMachine peerMachine_;

 public:
  LockstepPair pair;
  GameClock hostClock;
  GameClock peerClock;
};
