#pragma once
// What the sections of the data files fill: each folder's sections read into these targets, and the
// session registers them all at once (sim/simulation_sections.h).
#include <functional>
#include <string>

class CWorld;
struct PictureRecord;
struct SimulationTables;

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
