// Text data files from outside, read from memory through the section reader into a world, the
// options and the program's tables, as a scenario's data files are.
#include <cstddef>
#include <cstdint>

#include "data/data_reader.h"
#include "data/data_sections.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "data/schema_section_reader.h"
#include "fuzz_input.h"
#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  world.Reset();
  world.AllocateMap(16, 16, 0);
  GameOptions options;
  LocalizedTexts texts;
  SimulationTables tables;
  InterfaceTables interfaceTables;
  ScreenList screens;
  SimulationSectionTargets simulation{&world, &tables};
  simulation.loadMapFile = [](const std::string&) {};  // map files have a target of their own
  simulation.startSavedGame = [](const std::string&) {};
  SectionRegistry sections;
  RegisterDataSections(sections, {&options, &texts});
  RegisterSimulationSections(sections, simulation);
  RegisterInterfaceSections(sections, {&interfaceTables, &screens});
  CDataReader reader;
  reader.OpenText(InputText(data, size));
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);
  return 0;
}
