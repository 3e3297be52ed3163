// The missions' data file from outside: "TRAINING" and "TRAININGTEXT" rows read from memory through
// the section reader into a world, then checked as a loaded game's set-up checks them. After the
// check every mission row an order type can take must be usable: days and strength cost finite and
// not below 0.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "data/data_reader.h"
#include "data/schema_section_reader.h"
#include "fuzz_input.h"
#include "sim/simulation_sections.h"
#include "world/mission_row.h"
#include "world/mission_rows_check.h"
#include "world/setup_log.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace {

bool Usable(float value) { return std::isfinite(value) && value >= 0.0f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  world.Reset();
  static CollectingSetupLog log;
  log.lines.clear();
  world.setupLog = &log;
  SimulationTables tables;
  SimulationSectionTargets simulation{&world, &tables};
  simulation.loadMapFile = [](const std::string&) {};
  simulation.startSavedGame = [](const std::string&) {};
  SectionRegistry sections;
  RegisterSimulationSections(sections, simulation);
  CDataReader reader;
  reader.OpenText(InputText(data, size));
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);
  CheckMissionRows(world);
  for (uint32_t orderType = 0; orderType < 256; ++orderType) {
    const MissionRow row = MissionRowOf(world.training[static_cast<size_t>(MissionIndexOf(orderType))]);
    if (!Usable(row.durationDays) || !Usable(row.strengthCost)) __builtin_trap();
  }
  return 0;
}
