// Scenario files from outside: "GMC" keys and the sections after them, read into a world with the
// scenario's settings completed afterwards; then the new game is set up from what was read.
#include <cstddef>
#include <cstdint>

#include "data/data_sections.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "sim/scenario_file.h"
#include "fuzz_input.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteInputFile(ScratchFolder() / "Fuzz.Scenario", data, size);
  static CWorld world;
  world.Reset();
  GameOptions options;
  LocalizedTexts texts;
  SimulationTables tables;
  InterfaceTables interfaceTables;
  SectionRegistry others;  // the sections of a scenario file that are not the simulation's
  RegisterDataSections(others, {&options, &texts});
  RegisterInterfaceSections(others, {&interfaceTables});
  SimulationSectionTargets targets{&world, &tables};
  targets.loadMapFile = [](const std::string&) {};
  targets.startSavedGame = [](const std::string&) {};
  const std::string folder = ScratchFolder().string() + "/";
  LoadScenario(targets, "Fuzz", folder.c_str(), 0, true, {}, &others);
  world.RelinkPlayerRegions();
  world.SetupLoadedScenario(true);
  return 0;
}
