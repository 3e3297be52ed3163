#include "regions/game_speed_command.h"

#include "world/world.h"

void ApplyGameSpeedCommand(CWorld& world, bool confirmed, int speed) {
  const bool pauseInMultiplayer = world.Net().multiplayer && speed == 0;
  if (confirmed != pauseInMultiplayer) return;
  // The pass runs on the posting, network or simulation thread; a speed above 0 wakes the clock.
  world.clockGate.StoreSpeed(world.gameState, speed);
}
