/*
 * Traces a multiplayer save request without writing a file; a request is passed over unless
 * `confirmed` agrees with whether the game speed is non-zero.
 */
#include "net/multiplayer_save.h"

#include <atomic>

#include "app/debug_trace.h"
#include "world/world.h"

void SaveMultiplayerGame(CWorld& world, bool confirmed) {
  const bool running = std::atomic_ref<int32_t>(world.gameState.gameSpeed).load(std::memory_order_relaxed) != 0;
  if (confirmed != running) return;
  DebugTrace("Multiplayer save of \"%.255s\" at tick %u is not written: no saved-game writer yet\n",
             world.gameState.scenarioName,
             std::atomic_ref<uint32_t>(world.gameState.currentTick).load(std::memory_order_relaxed));
}
