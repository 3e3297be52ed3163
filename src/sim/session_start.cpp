#include "sim/session_start.h"

#include "world/world.h"

void ApplySessionSettingsToGameState(CWorld& world) {
  CGameState& state = world.gameState;
  if (state.sweepRegister == 0) state.sweepRegister = 1;
  const SessionSettings& session = world.sessionSettings;
  state.tickWindow = session.tickWindow;
  state.sessionKind = session.sessionKind;
  state.turnType = session.turnType;
}
