/*
 * Keeps the stored speed, the gate and the pause point in step under one mutex. Pauses and plain
 * speed changes go through StoreSpeed; a resume that names its pause goes through StoreResume,
 * which either applies it, keeps it for a pause still to come, or drops it.
 */
#include "world/clock_gate.h"

#include <atomic>

#include "world/game_state.h"

namespace {

uint32_t LoadTick(const CGameState& state) {
  return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(state.currentTick)).load(std::memory_order_acquire);
}

}  // namespace

void ClockGate::Store(CGameState& state, int32_t speed) {
  std::atomic_ref<int32_t>(state.gameSpeed).store(speed, std::memory_order_relaxed);
  if (speed > 0) {
    open_.Set();
  } else {
    open_.Reset();
  }
}

int32_t ClockGate::StoreSpeed(CGameState& state, int32_t speed) {
  std::lock_guard<std::mutex> hold(lock_);
  if (speed > 0) {
    pausePoint_ = 0;
  } else {
    // A pause stored in a tick's pass parks the clock at the next tick.
    const uint32_t point = LoadTick(state) + 1;
    // With the tick at 99 the point is 100; a kept resume of {100, 3} turns this pause into speed
    // 3.
    if (kept_.point == point) {
      speed = kept_.speed;
      pausePoint_ = 0;
    } else if (LoadGameSpeed(state) > 0 || pausePoint_ == 0) {
      // Pausing again while already paused keeps the first point, which a resume has to name.
      pausePoint_ = point;
    }
    if (kept_.point <= point) kept_ = {};  // used, or for a pause that never fell due here
  }
  Store(state, speed);
  return speed;
}

bool ClockGate::StoreResume(CGameState& state, int32_t speed, uint32_t point) {
  std::lock_guard<std::mutex> hold(lock_);
  if (speed <= 0 || point == 0) return false;
  if (pausePoint_ == point && LoadGameSpeed(state) <= 0) {
    pausePoint_ = 0;
    Store(state, speed);
    return true;
  }
  // At tick 90 a resume for point 100 is kept, replacing any earlier one; at tick 100 it is
  // dropped.
  if (point > LoadTick(state)) kept_ = {point, speed};
  return false;
}

void ClockGate::Reset(CGameState& state) {
  {
    // The inner scope releases `lock_` before StoreSpeed locks it again, since this mutex is not
    // recursive.
    std::lock_guard<std::mutex> hold(lock_);
    kept_ = {};
    pausePoint_ = 0;
  }
  StoreSpeed(state, 0);
}

uint32_t ClockGate::PausePoint() {
  std::lock_guard<std::mutex> hold(lock_);
  return pausePoint_;
}

bool ClockGate::WaitUntilOpen(platform::ManualResetEvent& quit) {
  return platform::ManualResetEvent::WaitEither(quit, open_, platform::kWaitForever) == 1;
}

int32_t LoadGameSpeed(const CGameState& state) {
  return std::atomic_ref<int32_t>(const_cast<int32_t&>(state.gameSpeed)).load(std::memory_order_relaxed);
}
