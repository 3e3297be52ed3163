#pragma once
// The data layer's own sections: the localised text block ("LOCALIZE", whose end gives the calendar
// its month names) and the player's options ("OPTIONS").
#include <span>

#include "data/section_registry.h"

struct GameOptions;
struct LocalizedTexts;

// Slot numbers of the sections; files name sections by keyword. Every subsystem numbers its own
// sections in this namespace.
namespace section_slot {
enum : int {
  kEnd = 0,
  kLocalize = 5,
  kOptions = 51,
};
}  // namespace section_slot

// What the data layer's sections fill; a section whose target is missing reads nothing.
struct DataSectionTargets {
  GameOptions* options = nullptr;
  LocalizedTexts* texts = nullptr;
};

std::span<const SectionDefinition> DataSectionDefinitions();
void RegisterDataSections(SectionRegistry& registry, const DataSectionTargets& targets = {});
