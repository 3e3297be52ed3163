#pragma once
// The game speed and the wake-up of the session's threads. The simulation thread runs while the
// speed is above 0 and parks while it is 0, until a speed above 0 is chosen or it is asked to quit.
//
// Every change of the speed goes through StoreSpeed, which stores the value and opens or closes the
// gate under one lock, so the gate is open exactly while the stored speed is above 0. A thread waits
// for "open, or quit" and never closes the gate itself: a change made between its look at the speed
// and its sleep cannot be lost (with a run event that the waiting thread resets after reading a speed
// of 0, a speed chosen in between would be wiped out and the thread would park while the game runs).
//
// A pause in a network game stands at its pause point: the pause falls due at a tick on every
// machine, whose clock then parks at the next tick. A paused clock reaches no further due tick, so a
// resume chosen while paused names the pause point and applies at once on every machine standing
// there. A peer runs up to a tick window behind: a resume that reaches it before the pause has
// fallen due there is kept, and the pause, when it falls due, stores the resume's speed instead of
// parking the clock where the other machines no longer stand.
#include <cstdint>
#include <mutex>

#include "platform/manual_reset_event.h"

struct CGameState;

class ClockGate {
 public:
  // Stores the speed (ticks per second, 0 = paused) in the game-state block and opens the gate while
  // it is above 0. Any thread.
  // Returns the speed stored: a pause at the point a kept resume names stores that resume's speed.
  int32_t StoreSpeed(CGameState& state, int32_t speed);
  // A resume (speed above 0) of the pause at `point`. Where the game stands paused at that point the
  // speed is stored (true); where the clock has not reached the point yet the resume is kept for the
  // pause (false); a resume of an earlier pause than the one here is stale and changes nothing (false).
  bool StoreResume(CGameState& state, int32_t speed, uint32_t point);
  // The point the game stands paused at, or 0 while it runs.
  uint32_t PausePoint();
  // A new game: paused at its first tick, no resume kept from the last one.
  void Reset(CGameState& state);
  // Waits until the gate is open (true) or `quit` is set (false; quit wins when both hold).
  bool WaitUntilOpen(platform::ManualResetEvent& quit);
  bool IsOpen() const { return open_.IsSet(); }

 private:
  struct KeptResume {
    uint32_t point = 0;
    int32_t speed = 0;
  };
  // Under `lock_`.
  void Store(CGameState& state, int32_t speed);

  std::mutex lock_;
  platform::ManualResetEvent open_;
  uint32_t pausePoint_ = 0;  // while the stored speed is 0
  KeptResume kept_;
};

// The speed as any thread reads it while the clock runs.
int32_t LoadGameSpeed(const CGameState& state);
