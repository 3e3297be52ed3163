#include "support/sample_game.h"

#include "data/game_date.h"
#include "sim/scenario_file.h"
#include "sim/simulation_sections.h"
#include "support/scoped_current_folder.h"
#include "world/simulation_tables.h"
#include "world/world.h"

ResultCode LoadSampleGame(CWorld& world) {
  const ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
  world.Reset();
  SimulationTables tables;
  const ResultCode result = LoadScenario(SimulationSectionTargets{&world, &tables}, "Marrowsea", nullptr, 0, true);
  if (result < 0) return result;
  world.RelinkPlayerRegions();
  world.SetupLoadedScenario(true);
  if (CRegion* local = world.FindRegionById(world.sessionSettings.defaultRegion);
      local != nullptr && local->regionNumber != 0) {
    world.localRegion = local;
    world.gameState.localSlot = local->regionNumber;
  }
  world.gameState.ticksLeftInDay = 1440;
  // The sample scenario names no start date, so a new world begins on the machine's date: a test's
  // game begins on one fixed day instead, so that what it pins does not move at midnight.
  const uint32_t day = static_cast<uint32_t>(DateFromYmd(2026, 12, 13).dayNumber);
  world.gameState.startDay = day;
  world.gameState.currentDay = day;
  return result;
}
