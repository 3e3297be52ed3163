#pragma once
// The simulation's sections of the data files: the game data of the world, the regions, the units
// and the simulation (scheduled actions and the AI tables), each registered by its folder, and what
// they fill.
#include <span>

#include "data/section_registry.h"
#include "world/simulation_section_targets.h"

namespace section_slot {
enum : int {
  kBuildSequence = 41,
  kUnitWeighting = 42,
  kMissileWeighting = 43,
  kAiReqResponse = 44,
  kSEvents = 69,
};
}  // namespace section_slot

// The program's targets: the world and the program's tables; a scenario that names a saved game
// continues it from the cache. The program adds the picture textures before it registers them.
SimulationSectionTargets& ProgramSimulationTargets();

// The simulation's own sections: "BUILDSEQUENCE", "UNITWEIGHTING", "MISSILEWEIGHTING",
// "AIREQRESPONSE" and "SEVENTS".
std::span<const SectionDefinition> SimulationSectionDefinitions();

// Registers the sections of world/, regions/, units/ and sim/, bound to `targets`.
void RegisterSimulationSections(SectionRegistry& registry, const SimulationSectionTargets& targets = {});
