#include "regions/game_speed_command.h"

#include <atomic>

#include "world/world.h"

void ApplyGameSpeedCommand(CWorld& world, bool confirmed, int speed) {
  const bool pauseInMultiplayer = world.Net().multiplayer && speed == 0;
  if (confirmed != pauseInMultiplayer) return;
  // The pass runs on the posting, network or simulation thread while the clock reads the speed.
  std::atomic_ref<int32_t>(world.gameState.gameSpeed).store(speed, std::memory_order_relaxed);
}
