#include "sim/game_session.h"

#include "platform/debug_trace.h"
#include "platform/message_pump.h"
#include "regions/start_passes.h"
#include "regions/world_support.h"
#include "sim/session_start.h"
#include "sim/simulation_thread.h"
#include "world/world.h"

void ShowGameScreen() {}

void HostOrJoinFromCommandLine() { DebugTrace("multiplayer sessions are not available\n"); }

void StartGameSession(CWorld& world, bool mapEditor) {
  ApplySessionSettingsToGameState(world);
  // The editor's map keeps the coverage and people it was drawn with.
  if (!world.mapEditing && !mapEditor) {
    InitRegionsForStart(world, 1);
    PlaceStartingPopulation(world);
    InitRegionsForStart(world, 0);
    EvaluateAllUnitsForAi(world);
    UpdateWorldSupport(world);
  }
  platform::MainPump().SetTimer(1, 250);
  StartSimulationClock(world);
}

void BeginGame(CWorld& world) { StartGameSession(world, false); }
