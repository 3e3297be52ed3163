#pragma once
// The random numbers a session's start draws that every machine of the game must draw alike (the
// regions' random bytes, the spread of the scheduled actions' due ticks). One generator is seeded
// by the session's shared random number, which the host draws and every peer receives with the
// session settings, and is drawn in slot order; the wall clock and the program's own generator
// never feed it.
#include <cstdint>

class SessionRandom {
 public:
  explicit SessionRandom(uint32_t sessionRandomNumber);
  // A whole number from `low` to `high`, both included (`low` when `high` is not above it).
  int RandomInt(int low, int high);

 private:
  // 15 bits of the next state.
  uint32_t Next15();
  uint32_t state_;
};
