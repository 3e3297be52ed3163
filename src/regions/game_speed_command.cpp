#include "regions/game_speed_command.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "data/game_options.h"
#include "world/game_speed.h"
#include "world/world.h"

namespace {

// Stores the speed when the pass applies it; returns the speed stored, or nothing.
std::optional<int32_t> StoreInPass(CWorld& world, bool confirmed, int32_t speed, uint32_t pausePoint) {
  ClockGate& gate = world.clockGate;
  // The window thread clears the flag at the session's end while the network intake runs this.
  const bool multiplayer = std::atomic_ref<bool>(world.Net().multiplayer).load(std::memory_order_relaxed);
  if (!multiplayer) {
    if (confirmed) return std::nullopt;
    return gate.StoreSpeed(world.gameState, speed);
  }
  if (confirmed) return gate.StoreSpeed(world.gameState, speed);
  if (gate.StoreResume(world.gameState, speed, pausePoint)) return speed;
  return std::nullopt;
}

}  // namespace

void ApplyGameSpeedCommand(CWorld& world, bool confirmed, int speed, uint32_t pausePoint) {
  // The pass runs on the posting, network or simulation thread; a speed above 0 wakes the clock.
  const std::optional<int32_t> stored = StoreInPass(world, confirmed, std::max(speed, 0), pausePoint);
  if (!stored) return;
  CGameState& state = world.gameState;
  if (*stored > 0) StoreClockWord(state.resumeLevel, static_cast<uint8_t>(GetSpeedLevel(state, Options())));
  world.Port().ShowSpeedPaused(*stored == 0);
  world.Port().RequestFullRefresh();
}
