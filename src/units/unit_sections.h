#pragma once
// The units' sections of the data files: unit types ("UNITS", "UNITSTEXT", "RAWPROD"), the
// order-of-battle lines of units ("OOB") and structures ("OOF"), orders, training and spotting.
#include <span>

#include "data/section_registry.h"

struct SimulationSectionTargets;

namespace section_slot {
enum : int {
  kUnits = 2,
  kOob = 7,
  kOof = 8,
  kRawProd = 21,
  kOrders = 25,
  kOrdersText = 26,
  kTraining = 37,
  kTrainingText = 38,
  kSpotting = 58,
  kUnitsText = 64,
};
}  // namespace section_slot

std::span<const SectionDefinition> UnitSectionDefinitions();
void RegisterUnitSections(SectionRegistry& registry, const SimulationSectionTargets& targets);
