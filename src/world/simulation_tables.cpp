/*
 * Gives each game table its full size in default rows when the tables are built, so a row can be
 * indexed before a data file fills it.
 */
#include "world/simulation_tables.h"

#include <algorithm>

SimulationTables::SimulationTables() { Clear(); }

void SimulationTables::Clear() {
  orders.assign(kOrderDefinitionCount, OrderDefinition{});
  cabinetPriorities.assign(kCabinetGroupCount * kCabinetPriorityCount, CabinetPriorityRow{});
  cabinetConcerns.assign(kCabinetGroupCount * kCabinetPriorityCount, CabinetConcernRow{});
  buildSequences.assign(kBuildSequenceRows, BuildSequenceRow{});
  unitWeightings.assign(kUnitWeightingRows, AiWeightRow{});
  missileWeightings.assign(kMissileWeightingRows, AiWeightRow{});
  aiRequestResponses.assign(kAiRequestResponseRows, AiRequestResponseRow{});
  techEffectTexts.assign(kTechEffectTextCount, std::string());
  regionTexts.assign(kRegionTextCount, RegionTextEntry{});
}

// Overwrites the rows in place, so the table keeps its size.
void SimulationTables::ClearScenarioData() { std::fill(regionTexts.begin(), regionTexts.end(), RegionTextEntry{}); }

SimulationTables& SimTables() {
  // Built on the first call, which C++ guarantees happens once.
  static SimulationTables tables;
  return tables;
}
