/*
 * Lets a timed turn be saved once: a due call saves and then sets the turn-running flag, which
 * makes later calls return nothing until it is cleared.
 */
#include "screens/turn_save.h"

#include "sim/game_files.h"
#include "world/game_speed.h"
#include "world/world.h"

namespace {

constexpr uint32_t kTimedTurns = 1;
constexpr int kDefaultResumeLevel = 2;

}  // namespace

bool PlaysTimedTurns(const CWorld& world) { return world.gameState.turnType == kTimedTurns; }

std::optional<ResultCode> TurnSave(CWorld& world) {
  CGameState& state = world.gameState;
  if (!PlaysTimedTurns(world) || (LoadClockFlags(state.clockFlags) & clock_flags::kTimedTurnRunning) != 0)
    return std::nullopt;
  const ResultCode saved = SaveGameAs(world, kTurnSaveName, false);
  // Set whatever `saved` holds, and only after SaveGameAs has run with the flag still clear.
  SetClockFlags(state.clockFlags, clock_flags::kTimedTurnRunning);
  state.turnCountdown = static_cast<uint32_t>(world.sessionSettings.turnLength);
  SetGameSpeed(world, state.resumeLevel != 0 ? state.resumeLevel : kDefaultResumeLevel, false);
  return saved;
}
