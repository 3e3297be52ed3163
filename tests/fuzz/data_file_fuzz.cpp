// Text data files from outside, read from memory through the section reader into a world, the
// options and the program's tables, as a scenario's data files are.
#include <cstddef>
#include <cstdint>

#include "data/data_reader.h"
#include "sim/simulation_tables.h"
#include "data/game_options.h"
#include "data/game_sections.h"
#include "data/schema_section_reader.h"
#include "fuzz_input.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  world.Reset();
  world.AllocateMap(16, 16, 0);
  GameOptions options;
  DataTables tables;
  ScreenList screens;
  DataTargets targets{&world, &options, &tables, &screens};
  targets.loadMapFile = [](const std::string&) {};  // map files have a target of their own
  targets.startSavedGame = [](const std::string&) {};
  CDataReader reader;
  reader.OpenText(InputText(data, size));
  reader.targets = &targets;
  ReadDataFileSections(reader, 0);
  return 0;
}
