#pragma once
// The current game tick as the command code shares it between threads: posting threads (window, AI,
// network) stamp due ticks from it while the simulation thread advances it, so both sides go
// through these atomic accesses. The simulation clock stores each new tick before draining it.
#include <atomic>
#include <cstdint>

#include "world/world.h"

inline uint32_t LoadCurrentTick(CWorld& world) {
  return std::atomic_ref<uint32_t>(world.gameState.currentTick).load(std::memory_order_acquire);
}

inline void StoreCurrentTick(CWorld& world, uint32_t tick) {
  std::atomic_ref<uint32_t>(world.gameState.currentTick).store(tick, std::memory_order_release);
}
