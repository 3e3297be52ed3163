#pragma once
// The simulation's sections of the data files: the game data of the world, the regions, the units
// and the simulation (scheduled actions and the AI tables), each registered by its folder, and what
// they fill.
#include <functional>
#include <span>
#include <string>

#include "data/section_registry.h"

class CWorld;
struct PictureRecord;
struct SimulationTables;

namespace section_slot {
enum : int {
  kBuildSequence = 41,
  kUnitWeighting = 42,
  kMissileWeighting = 43,
  kAiReqResponse = 44,
  kSEvents = 69,
};
}  // namespace section_slot

// Where the simulation's sections put what they read. A section whose target is missing reads
// nothing.
struct SimulationSectionTargets {
  CWorld* world = nullptr;
  SimulationTables* tables = nullptr;
  // Work that a section asks of other parts of the program: the "mapfile" of a "MAP" section (read
  // into the world with LoadMapxFile when no other loader is given), the "savfile" of a "SAV"
  // section, and the mesh textures of each picture of "PICNUMS" (none are registered without it).
  std::function<void(const std::string& mapFile)> loadMapFile;
  std::function<void(const std::string& savedGame)> startSavedGame;
  std::function<void(PictureRecord& picture)> registerPictureTextures;
};

// The program's targets: the world and the program's tables; a scenario that names a saved game
// continues it from the cache. The program adds the picture textures before it registers them.
SimulationSectionTargets& ProgramSimulationTargets();

// The simulation's own sections: "BUILDSEQUENCE", "UNITWEIGHTING", "MISSILEWEIGHTING",
// "AIREQRESPONSE" and "SEVENTS".
std::span<const SectionDefinition> SimulationSectionDefinitions();

// Registers the sections of world/, regions/, units/ and sim/, bound to `targets`.
void RegisterSimulationSections(SectionRegistry& registry, const SimulationSectionTargets& targets = {});
