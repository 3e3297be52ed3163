#include "world/clock_gate.h"

#include <atomic>

#include "world/game_state.h"

void ClockGate::StoreSpeed(CGameState& state, int32_t speed) {
  std::lock_guard<std::mutex> hold(lock_);
  std::atomic_ref<int32_t>(state.gameSpeed).store(speed, std::memory_order_relaxed);
  if (speed > 0) {
    open_.Set();
  } else {
    open_.Reset();
  }
}

bool ClockGate::WaitUntilOpen(platform::ManualResetEvent& quit) {
  return platform::ManualResetEvent::WaitEither(quit, open_, platform::kWaitForever) == 1;
}

int32_t LoadGameSpeed(const CGameState& state) {
  return std::atomic_ref<int32_t>(const_cast<int32_t&>(state.gameSpeed)).load(std::memory_order_relaxed);
}
