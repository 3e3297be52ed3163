#include "world/session_random.h"

namespace {
// A 32-bit linear congruential step (the constants of Numerical Recipes): defined arithmetic, so
// that every build and machine draws the same numbers from the same seed.
constexpr uint32_t kMultiplier = 1664525u;
constexpr uint32_t kIncrement = 1013904223u;
}  // namespace

SessionRandom::SessionRandom(uint32_t sessionRandomNumber) : state_(sessionRandomNumber) {}

uint32_t SessionRandom::Next15() {
  state_ = state_ * kMultiplier + kIncrement;
  // The high bits of a power-of-two congruential generator are the well-mixed ones.
  return (state_ >> 16) & 0x7FFFu;
}

int SessionRandom::RandomInt(int low, int high) {
  if (high <= low) return low;
  const uint32_t span = static_cast<uint32_t>(high - low) + 1u;
  return low + static_cast<int>(Next15() % span);
}
