/*
 * Brings up the session's threads in a fixed order and treats them as one unit: the first failure
 * ends the start and stops the session's threads.
 */
#include "sim/session_threads.h"

#include "platform/debug_trace.h"
#include "sim/ai_threads.h"
#include "sim/clock_machine.h"
#include "sim/region_ai_pass.h"
#include "sim/simulation_thread.h"
#include "world/world.h"

namespace {

bool StartAiThreads(CWorld& world) {
  for (const int slot : AiThreadSlots(world)) {
    // The slot is captured by value because the loop variable is gone once the thread runs; the
    // world is held by reference and must outlive the thread.
    const bool started = world.Port().StartAiThread(slot, [&world, slot](platform::ManualResetEvent& quit) {
      ThreadClockMachine machine(world.clockGate, quit);
      RunAiThread(world, slot, machine, RegionAiRunPass);
    });
    if (!started) return false;
  }
  return true;
}

}  // namespace

ResultCode StartSessionThreads(CWorld& world) {
  GameShellPort& port = world.Port();
  // The events exist before any thread that waits on them, and start cleared.
  port.ResetSessionEvents();
  if (StartSimulationClock(world) && port.StartBackgroundLoader() && StartAiThreads(world)) return kResultOk;
  DebugTrace("the session's threads could not all be created; the session stops\n");
  port.StopSessionThreads();
  return kResultFail;
}
