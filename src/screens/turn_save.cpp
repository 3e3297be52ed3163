#include "screens/turn_save.h"

#include "sim/game_files.h"
#include "world/game_speed.h"
#include "world/world.h"

namespace {

constexpr uint32_t kTimedTurns = 1;
constexpr int kDefaultResumeLevel = 2;

}  // namespace

bool TurnSave(CWorld& world) {
  CGameState& state = world.gameState;
  if (state.turnType != kTimedTurns || (LoadClockFlags(state.clockFlags) & clock_flags::kTimedTurnRunning) != 0)
    return false;
  SaveGameAs(world, kTurnSaveName, false);
  SetClockFlags(state.clockFlags, clock_flags::kTimedTurnRunning);
  state.turnCountdown = static_cast<uint32_t>(world.sessionSettings.turnLength);
  SetGameSpeed(world, state.resumeLevel != 0 ? state.resumeLevel : kDefaultResumeLevel, false);
  return true;
}
