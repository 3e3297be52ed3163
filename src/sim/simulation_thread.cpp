#include "sim/simulation_thread.h"

#include "platform/float_mode.h"
#include "sim/clock_machine.h"
#include "sim/clock_settings.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "world/world.h"

int RunSimulationThread(GameClock& clock, ClockMachine& machine) {
  // Every machine of a game computes the same results only in the game's mode.
  const platform::ScopedGameFloatMode floatMode;
  while (machine.WaitUntilRunning()) {
    const ClockExit exit = clock.RunBatch();
    if (exit != ClockExit::kDone) return static_cast<int>(exit);
  }
  return kSimulationThreadQuit;
}

int SimulationThreadMain(CWorld& world, const ClockSettings& settings, platform::ManualResetEvent& quit) {
  ThreadClockMachine machine(world.clockGate, quit);
  GameClock clock(world, machine, settings, ProgramClockSteps());
  const int exit = RunSimulationThread(clock, machine);
  // The automatic save in flight is on the disk before the session's end goes on.
  world.savedGameWriter.Finish();
  return exit;
}

bool StartSimulationClock(CWorld& world) {
  const ClockSettings settings = ProgramClockSettings(world);
  return world.Port().StartSimulationThread(
      [&world, settings](platform::ManualResetEvent& quit) { SimulationThreadMain(world, settings, quit); });
}
