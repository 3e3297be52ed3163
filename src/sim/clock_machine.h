#pragma once
// What the clock needs of the machine it runs on: a millisecond clock, pauses, and the waits of its
// thread. The simulation thread's machine (ThreadClockMachine) waits on the world's clock gate and
// the session's quit event; a test or a benchmark runs days by plain calls on a machine that never
// blocks and keeps its own time (tests/support/manual_clock_machine.h).
#include <cstdint>

#include "platform/manual_reset_event.h"

class ClockGate;

class ClockMachine {
 public:
  virtual ~ClockMachine() = default;
  // Milliseconds of a monotonic clock.
  virtual uint64_t NowMs() = 0;
  // Pauses the clock's thread (0 yields).
  virtual void Sleep(uint32_t milliseconds) = 0;
  // Whether the clock is asked to end (a wait of no time).
  virtual bool QuitRequested() = 0;
  // Blocks while the game is paused: true once it runs, false when asked to end.
  virtual bool WaitUntilRunning() = 0;
};

// The simulation thread's machine: the steady clock, pauses that end early when the quit event is
// set (so a session ends without waiting out a long tick), and the wait on the clock gate.
class ThreadClockMachine final : public ClockMachine {
 public:
  ThreadClockMachine(ClockGate& gate, platform::ManualResetEvent& quit) : gate_(gate), quit_(quit) {}
  uint64_t NowMs() override;
  void Sleep(uint32_t milliseconds) override;
  bool QuitRequested() override { return quit_.IsSet(); }
  bool WaitUntilRunning() override;

 private:
  ClockGate& gate_;
  platform::ManualResetEvent& quit_;
};
