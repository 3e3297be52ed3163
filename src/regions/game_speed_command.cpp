#include "regions/game_speed_command.h"

#include <algorithm>

#include "data/game_options.h"
#include "world/game_speed.h"
#include "world/world.h"

namespace {

bool AppliesInPass(const CWorld& world, bool confirmed, int speed) {
  const bool pauseInMultiplayer = world.Net().multiplayer && speed <= 0;
  return confirmed == pauseInMultiplayer;
}

}  // namespace

void ApplyGameSpeedCommand(CWorld& world, bool confirmed, int speed) {
  if (!AppliesInPass(world, confirmed, speed)) return;
  speed = std::max(speed, 0);
  CGameState& state = world.gameState;
  // The pass runs on the posting, network or simulation thread; a speed above 0 wakes the clock.
  world.clockGate.StoreSpeed(state, speed);
  if (speed > 0) StoreClockWord(state.resumeLevel, static_cast<uint8_t>(GetSpeedLevel(state, Options())));
  world.Port().ShowSpeedPaused(speed == 0);
  world.Port().RequestFullRefresh();
}
