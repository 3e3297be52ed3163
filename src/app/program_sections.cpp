/*
 * Binds the data, simulation and interface sections to the program's objects in one shared
 * registry. The work sits in the initialiser of a local static, which the language runs once even
 * if threads arrive together; the picture hook is set before the simulation sections are
 * registered.
 */
#include "app/program_sections.h"

#include "data/data_sections.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gfx/texture_list.h"
#include "gui/interface_sections.h"
#include "gui/interface_tables.h"
#include "gui/screen_list.h"
#include "sim/simulation_sections.h"
#include "gfx/picture_textures.h"

void InstallProgramSections() {
  static const bool installed = [] {
    SectionRegistry& registry = ProgramSections();
    RegisterDataSections(registry, {.options = &Options(), .texts = &LocalTexts()});
    SimulationSectionTargets& simulation = ProgramSimulationTargets();
    simulation.registerPictureTextures = [](PictureRecord& picture) { LoadPicnumTextures(picture, &Textures()); };
    RegisterSimulationSections(registry, simulation);
    RegisterInterfaceSections(registry, {.tables = &UiTables(), .screens = &Screens()});
    return true;
  }();
  (void)installed;
}
