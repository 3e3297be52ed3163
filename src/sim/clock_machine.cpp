/*
 * Gives the clock real time and real waits, with timed pauses and the wait at the gate both tied
 * to the quit event.
 */
#include "sim/clock_machine.h"

#include <chrono>
#include <thread>

#include "world/clock_gate.h"

uint64_t ThreadClockMachine::NowMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void ThreadClockMachine::Sleep(uint32_t milliseconds) {
  // A zero pause only yields and does not look at the quit event.
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  quit_.Wait(milliseconds);
}

bool ThreadClockMachine::WaitUntilRunning() { return gate_.WaitUntilOpen(quit_); }
