/*
 * Converts between speed levels and ticks per second through the options' thresholds, and applies
 * a chosen level to the world. A choice updates the interface first, then the clock's speed
 * through the clock gate, and finally goes out as a game command. An unconfirmed multiplayer
 * choice leaves the local clock's speed unchanged.
 */
#include "world/game_speed.h"

#include <algorithm>

#include "data/game_options.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace {
constexpr uint32_t kSpeedDoubleBit = 1u << 11;  // "bspeeddouble:", options flag word 0
}  // namespace

int32_t SpeedValueOfLevel(const GameOptions& options, int level) {
  const int32_t threshold = options.speedRateSlices[static_cast<size_t>(std::clamp(level, 0, kTopSpeedLevel))];
  return (options.flagWords[0] & kSpeedDoubleBit) != 0 ? threshold * 2 : threshold;
}

int GetSpeedLevel(const CGameState& state, const GameOptions& options) {
  const int32_t speed = LoadGameSpeed(state);
  // With values 0, 2 and 5 for levels 0 to 2, a speed of 3 gives level 2. The top level needs no
  // test, being the fallback.
  for (int level = 0; level < kTopSpeedLevel; ++level)
    if (speed <= SpeedValueOfLevel(options, level)) return level;
  return kTopSpeedLevel;
}

void SetGameSpeed(CWorld& world, int level, bool confirmed) {
  CGameState& state = world.gameState;
  GameShellPort& shell = world.Port();
  // Cleared before the early return, so even a refused change drops the flag; only a single-player
  // top-speed choice sets it again below.
  ClearClockFlags(state.clockFlags, clock_flags::kTopSpeedSinglePlayer);
  if (state.turnType == 1 && (LoadClockFlags(state.clockFlags) & clock_flags::kTimedTurnRunning) == 0) {
    shell.ShowSpeedPaused(false);
    return;
  }

  level = std::clamp(level, 0, kTopSpeedLevel);
  const int32_t value = SpeedValueOfLevel(Options(), level);
  // A pause skips this, so the level to resume at survives it.
  if (value > 0) StoreClockWord(state.resumeLevel, static_cast<uint8_t>(level));
  shell.ShowSpeedPaused(value <= 0);
  const bool multiplayer = world.Net().multiplayer;
  if (!multiplayer || confirmed) {
    // The clock reads the speed on its own thread and parks while it is 0.
    world.clockGate.StoreSpeed(state, value);
    if (!multiplayer && level == kTopSpeedLevel) SetClockFlags(state.clockFlags, clock_flags::kTopSpeedSinglePlayer);
  }
  if (shell.InterfaceInGame()) {
    std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, command_code::kSetGameSpeed);
    command->rec.arg1 = value;
    // A paused clock reaches no due tick: a resume names the pause it ends, where it applies at once.
    if (multiplayer && value > 0) command->rec.arg2 = static_cast<int32_t>(world.clockGate.PausePoint());
    CGameCommand::Post(world, std::move(command), true);
  }
}
