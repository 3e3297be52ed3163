#pragma once
// The world's sections of the data files: terrain, the scenario's game settings ("GMC"), the map
// and the saved game a scenario names ("MAP", "SAV"), continents, theatres and pictures.
#include <span>
#include <string>

#include "data/section_registry.h"

struct SimulationSectionTargets;

namespace section_slot {
enum : int {
  kTerrain = 3,
  kGmc = 6,
  kPicnums = 16,
  kMap = 20,
  kContinents = 22,
  kSav = 47,
  kTerrainText = 60,
  kTheatresText = 70,
  kTheatres = 71,
};
}  // namespace section_slot

// The record of the one-key sections that start work elsewhere ("MAP", "SAV").
struct OneText {
  std::string text;
};

std::span<const SectionDefinition> WorldSectionDefinitions();
void RegisterWorldSections(SectionRegistry& registry, const SimulationSectionTargets& targets);
// The pictures section ("PICNUMS") alone, bound to `targets`: a read with this registry takes the
// pictures of a file and its includes and passes over every other section.
void RegisterPictureSection(SectionRegistry& registry, const SimulationSectionTargets& targets);
