#pragma once
// The game speed and the wake-up of the session's threads. The simulation thread runs while the
// speed is above 0 and parks while it is 0, until a speed above 0 is chosen or it is asked to quit.
//
// Every change of the speed goes through StoreSpeed, which stores the value and opens or closes the
// gate under one lock, so the gate is open exactly while the stored speed is above 0. A thread waits
// for "open, or quit" and never closes the gate itself: a change made between its look at the speed
// and its sleep cannot be lost (with a run event that the waiting thread resets after reading a speed
// of 0, a speed chosen in between would be wiped out and the thread would park while the game runs).
#include <cstdint>
#include <mutex>

#include "platform/manual_reset_event.h"

struct CGameState;

class ClockGate {
 public:
  // Stores the speed (ticks per second, 0 = paused) in the game-state block and opens the gate while
  // it is above 0. Any thread.
  void StoreSpeed(CGameState& state, int32_t speed);
  // Waits until the gate is open (true) or `quit` is set (false; quit wins when both hold).
  bool WaitUntilOpen(platform::ManualResetEvent& quit);
  bool IsOpen() const { return open_.IsSet(); }

 private:
  std::mutex lock_;
  platform::ManualResetEvent open_;
};

// The speed as any thread reads it while the clock runs.
int32_t LoadGameSpeed(const CGameState& state);
