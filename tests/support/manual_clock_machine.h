#pragma once
// A machine for stepping the clock by calls (sim/clock_machine.h): its time moves only when it is
// read (by `msPerReading`, so that a tick's work seems to take that long) and by the pauses the clock
// takes, which it keeps; the game always runs, and the clock is asked to end only when `quit` is set.
#include <cstdint>
#include <vector>

#include "sim/clock_machine.h"

class ManualClockMachine final : public ClockMachine {
 public:
  uint64_t NowMs() override {
    const uint64_t reading = now;
    now += msPerReading;
    return reading;
  }
  void Sleep(uint32_t milliseconds) override {
    pauses.push_back(milliseconds);
    now += milliseconds;
  }
  bool QuitRequested() override { return quit; }
  bool WaitUntilRunning() override {
    ++waits;
    return !quit;
  }

  uint64_t now = 1000;
  uint64_t msPerReading = 0;
  bool quit = false;
  std::vector<uint32_t> pauses;
  int waits = 0;
};
