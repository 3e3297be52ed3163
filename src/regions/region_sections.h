#pragma once
// The regions' sections of the data files: the region records of a scenario ("CVP" and the
// sections that complete it) and the game data of the regions (the world economy, leaders,
// technologies, events, the cabinet and treaty tables, the world votes).
#include <cstdint>
#include <span>
#include <string>

#include "data/section_registry.h"

class CRegion;
struct SimulationSectionTargets;

namespace section_slot {
enum : int {
  kCvp = 9,
  kGrouping = 17,
  kRegionIncl = 18,
  kWmData = 23,
  kWmProdData = 24,
  kCabPriorities = 27,
  kCabPrioritiesText = 28,
  kCabConcerns = 29,
  kRTreaties = 30,
  kRTreatiesText = 31,
  kWTreaties = 32,
  kWTreatiesText = 33,
  kWmVotes = 34,
  kWmVotesText = 35,
  kPeople = 36,
  kTtr = 39,
  kTtrText = 40,
  kNewsItems = 45,
  kNewsItemsText = 46,
  kRegionText = 52,
  kRegionTechs = 53,
  kRegionUnitDesigns = 54,
  kRegionProducts = 55,
  kRegionSocials = 56,
  kRegionReligions = 57,
  kTechEffectsText = 59,
  kRegionScen = 65,
  kCvpRel = 66,
};
}  // namespace section_slot

// The scratch records of sections whose rows are handed over when they end.
struct RegionIdRow {
  int32_t values[32] = {};
};
// A "CVP" section: the region it fills and the texts of its two availability keys, which become
// the region's masks when the section ends.
struct RegionSectionEntry {
  CRegion* region = nullptr;
  std::string worldAvailText;
  std::string armsAvailText;
};

std::span<const SectionDefinition> RegionSectionDefinitions();
std::span<const SectionDefinition> GameDataSectionDefinitions();
// Registers both sets of sections.
void RegisterRegionSections(SectionRegistry& registry, const SimulationSectionTargets& targets);
