// ".OOF" structure lists from outside: "OOF" sections read into a world with a map, where each
// line becomes a unit and may name its hex; the map editor then sets the units up on their hexes.
#include <cstddef>
#include <cstdint>

#include "data/data_reader.h"
#include "data/schema_section_reader.h"
#include "fuzz_input.h"
#include "sim/simulation_sections.h"
#include "units/unit_sections.h"
#include "world/simulation_tables.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  world.Reset();
  world.AllocateMap(20, 20, 0);
  world.mapEditing = true;
  SimulationTables tables;
  SectionRegistry sections;
  RegisterSimulationSections(sections, {&world, &tables});
  CDataReader reader;
  reader.OpenText(InputText(data, size));
  reader.sections = &sections;
  ReadDataFileSections(reader, section_slot::kOof);
  world.SetupLoadedScenario(true);
  return 0;
}
