/*
 * Gives the fixed-size tables their full row counts at construction, so an index below its count
 * finds a default row before any data is loaded, and hands out one shared set.
 */
#include "sim/simulation_tables.h"

#include <algorithm>

DataTables::DataTables()
    : objectStyles(kObjectStyleCount),
      bitmapStyles(kBitmapStyleCount),
      hotkeys(kHotkeyEntryCount),
      hotkeyTexts(kHotkeyTextRows),
      menuMap(kMenuMapRowCount),
      tipsOfDay(kTipOfDayCount),
      tutorialTexts(kTutorialTextCount),
      orders(kOrderDefinitionCount),
      cabinetPriorities(kCabinetGroupCount * kCabinetPriorityCount),
      cabinetConcerns(kCabinetGroupCount * kCabinetPriorityCount),
      buildSequences(kBuildSequenceRows),
      unitWeightings(kUnitWeightingRows),
      missileWeightings(kMissileWeightingRows),
      aiRequestResponses(kAiRequestResponseRows),
      techEffectTexts(kTechEffectTextCount),
      regionTexts(kRegionTextCount) {}

void DataTables::ClearScenarioData() {
  // Entries are overwritten in place: the vector keeps its size, so region ids still index it.
  std::fill(regionTexts.begin(), regionTexts.end(), RegionTextEntry{});
}

DataTables& Tables() {
  static DataTables tables;
  return tables;
}
