/*
 * Loads the sample scenario into a world and, in a second step, begins it as a new game.
 * `LoadSampleGame` empties the world first and has to succeed before `BeginSampleAsNewGame`, which
 * replaces the local region the load chose. Both write straight into the world's game state.
 */
#include "support/sample_game.h"

#include "sim/first_day.h"
#include "sim/scenario_file.h"
#include "sim/session_setup.h"
#include "sim/session_start.h"
#include "sim/simulation_sections.h"
#include "support/scoped_current_folder.h"
#include "units/starting_air_wings.h"
#include "units/unit_schedule_rebuild.h"
#include "world/session_settings.h"
#include "world/simulation_tables.h"
#include "world/world.h"

ResultCode LoadSampleGame(CWorld& world, SimulationTables* tables) {
  // Keeps the content folder current until this function returns.
  const ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  world.Reset();
  SimulationTables discarded;
  const ResultCode result = LoadScenario(SimulationSectionTargets{&world, tables != nullptr ? tables : &discarded},
                                         "Marrowsea", nullptr, 0, true);
  // Only negative codes stop here; a positive one still gets the world set up and is returned at
  // the end.
  if (result < 0) return result;
  world.RelinkPlayerRegions();
  world.SetupLoadedScenario(true);
  BoardStartingAirWings(world);
  if (CRegion* local = world.FindRegionById(world.sessionSettings.defaultRegion);
      local != nullptr && local->regionNumber != 0) {
    world.localRegion = local;
    world.gameState.localSlot = local->regionNumber;
  }
  world.gameState.ticksLeftInDay = 1440;
  // A new game begins on its scenario's start date, as the session's start sets it: a new world
  // begins on the machine's date, and what a test pins would move at midnight.
  world.gameState.startDay = world.sessionSettings.startDay;
  world.gameState.currentDay = world.sessionSettings.startDay;
  return result;
}

uint32_t BeginSampleAsNewGame(CWorld& world, int localSlot, int32_t localStatus) {
  world.gameState.localSlot = localSlot;
  world.localRegion = world.PlayerRegion(localSlot);
  world.localRegion->status = localStatus;
  // Counted before the first day runs, so the result leaves out whatever that day adds.
  const uint32_t scheduled = RebuildUnitSchedules(world);
  // Set ahead of the call below that applies the settings to the game state.
  world.sessionSettings.tickWindow = kDefaultTickWindow;
  world.gameState.sweepStepsPerTick = 0;
  world.gameState.daysPerBatch = 1;
  ApplySessionSettingsToGameState(world);
  ApplyFreshWorldSetUp(world);
  RunFirstDay(world);
  return scheduled;
}
