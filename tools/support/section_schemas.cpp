/*
 * Gathers the section schemas of three layers into one registry, built on the first call and
 * shared by every later one.
 */
#include "support/section_schemas.h"

#include "data/data_sections.h"
#include "gui/interface_sections.h"
#include "sim/simulation_sections.h"

const SectionRegistry& GameSectionSchemas() {
  static const SectionRegistry sections = [] {
    SectionRegistry registry;
    RegisterDataSections(registry);
    RegisterSimulationSections(registry);
    RegisterInterfaceSections(registry);
    return registry;
  }();
  return sections;
}
