#pragma once
// The interface's sections of the data files: screens and their objects ("HAPS", "HAPOB"), styles,
// fonts, hot keys, translations, file texts, the menu map, tips of the day and the tutorial.
#include <span>

#include "data/section_registry.h"

class ScreenList;
struct InterfaceTables;

namespace section_slot {
enum : int {
  kHaps = 10,
  kHapob = 11,
  kObStyles = 12,
  kBitmaps = 13,
  kFonts = 14,
  kFontWidth = 15,
  kHotkeys = 19,
  kMenuMap = 48,
  kMenuMapText = 49,
  kTipOfDay = 50,
  kHotkeysText = 61,
  kTutorialText = 62,
  kGuiTrans = 63,
  kTutorial = 67,
  kFileText = 68,
  kTipOfDayText = 72,
};
}  // namespace section_slot

// Where the interface's sections put what they read. A section whose target is missing reads
// nothing.
struct InterfaceSectionTargets {
  InterfaceTables* tables = nullptr;
  ScreenList* screens = nullptr;  // "HAPS", "HAPOB": screens and their objects
};

std::span<const SectionDefinition> InterfaceSectionDefinitions();
void RegisterInterfaceSections(SectionRegistry& registry, const InterfaceSectionTargets& targets = {});
