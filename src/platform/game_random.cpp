#include "platform/game_random.h"

#include <atomic>

namespace platform {
namespace {

// The state of the classic linear congruential generator of the C library's rand(); 1 until seeded.
std::atomic<uint32_t> randomState{1};

}  // namespace

void SeedRandom(uint32_t seed) { randomState.store(seed, std::memory_order_relaxed); }

int Random15() {
  uint32_t state = randomState.load(std::memory_order_relaxed);
  uint32_t next = 0;
  do {
    next = state * 214013u + 2531011u;
  } while (!randomState.compare_exchange_weak(state, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace platform
