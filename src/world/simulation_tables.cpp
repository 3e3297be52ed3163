#include "world/simulation_tables.h"

#include <algorithm>

SimulationTables::SimulationTables()
    : orders(kOrderDefinitionCount),
      cabinetPriorities(kCabinetGroupCount * kCabinetPriorityCount),
      cabinetConcerns(kCabinetGroupCount * kCabinetPriorityCount),
      buildSequences(kBuildSequenceRows),
      unitWeightings(kUnitWeightingRows),
      missileWeightings(kMissileWeightingRows),
      aiRequestResponses(kAiRequestResponseRows),
      techEffectTexts(kTechEffectTextCount),
      regionTexts(kRegionTextCount) {}

void SimulationTables::ClearScenarioData() {
  std::fill(regionTexts.begin(), regionTexts.end(), RegionTextEntry{});
}

SimulationTables& SimTables() {
  static SimulationTables tables;
  return tables;
}
