#pragma once
// A world's clock as the simulation thread runs it with pacing off: batches of one day, the
// session's default tick window and the session start's sweep steps. The benchmarks measure days
// with it; the caller sets the game's floating-point mode (support/scoped_float_mode.h).
#include <memory>

#include "sim/clock_pacing.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "sim/session_start.h"
#include "support/manual_clock_machine.h"
#include "world/session_settings.h"
#include "world/world.h"

class DayClock {
 public:
  explicit DayClock(CWorld& world) {
    world.sessionSettings.tickWindow = kDefaultTickWindow;
    world.gameState.sweepStepsPerTick = 0;  // the session start's: cells ÷ 720 + 1
    world.gameState.daysPerBatch = 1;
    ApplySessionSettingsToGameState(world);
    ClockSettings settings;
    settings.pacing = false;
    clock_ = std::make_unique<GameClock>(world, machine_, settings, ProgramClockSteps());
  }
  bool RunDay() { return clock_->RunBatch() == ClockExit::kDone; }
  GameClock& clock() { return *clock_; }

 private:
  ManualClockMachine machine_;
  std::unique_ptr<GameClock> clock_;
};
