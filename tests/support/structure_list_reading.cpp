/*
 * Binds the simulation's section readers to the world and to tables that live only for this call,
 * then runs the file through them.
 */
#include "support/structure_list_reading.h"

#include "data/data_reader.h"
#include "data/schema_section_reader.h"
#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "world/world.h"

ResultCode ReadStructureList(CWorld& world, const std::string& name) {
  SimulationTables tables;
  SectionRegistry sections;
  RegisterSimulationSections(sections, {&world, &tables});
  CDataReader reader;
  const ResultCode opened = reader.OpenFile(name.c_str(), "MAPS\\", ".OOF");
  // A failed open returns before any section is read.
  if (opened != kResultOk) return opened;
  reader.sections = &sections;
  ReadDataFileSections(reader, 0);
  return kResultOk;
}
