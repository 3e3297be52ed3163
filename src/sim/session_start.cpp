/*
 * Prepares the game-state block for the clock: fields that would leave it unable to run are
 * repaired first, then the session's settings are copied in.
 */
#include "sim/session_start.h"

#include "world/world.h"

namespace {
constexpr uint32_t kCellsPerSweepStep = 720;
}  // namespace

int32_t FreshSweepStepsPerTick(const HexMap& map) {
  // The added 1 keeps small maps moving: 719 cells give 1 step, 720 give 2.
  return static_cast<int32_t>(map.CellCount() / kCellsPerSweepStep + 1);
}

void ApplySessionSettingsToGameState(CWorld& world) {
  CGameState& state = world.gameState;
  if (state.sweepRegister == 0) state.sweepRegister = 1;
  if (state.sweepStepsPerTick <= 0) state.sweepStepsPerTick = FreshSweepStepsPerTick(world.map);
  if (state.daysPerBatch == 0) state.daysPerBatch = 1;
  const SessionSettings& session = world.sessionSettings;
  state.tickWindow = session.tickWindow;
  state.sessionKind = session.sessionKind;
  state.turnType = session.turnType;
  world.clockGate.StoreSpeed(state, LoadGameSpeed(state));
}
