/*
 * Gives the shared data tables their fixed sizes when they are built, so that loaders can fill
 * rows by index, and empties the scenario's part between loads. Tables() builds the one shared
 * instance on its first call.
 */
#include "data/data_tables.h"

#include <algorithm>

#include "data/scenario_text_block.h"

// The two cabinet tables are flat, one run of priorities per group: with 32 to a group, group 2,
// priority 5 is row 69.
DataTables::DataTables()
    : objectStyles(kObjectStyleCount),
      bitmapStyles(kBitmapStyleCount),
      hotkeys(kHotkeyEntryCount),
      hotkeyTexts(kHotkeyTextRows),
      menuMap(kMenuMapRowCount),
      tipsOfDay(kTipOfDayCount),
      tutorialTexts(kTutorialTextCount),
      pictures(kPictureCount),
      continents(kContinentCount),
      orders(kOrderDefinitionCount),
      cabinetPriorities(kCabinetGroupCount * kCabinetPriorityCount),
      cabinetConcerns(kCabinetGroupCount * kCabinetPriorityCount),
      treaties(kTreatySlotCount),
      worldTreaties(kTreatySlotCount),
      worldVotes(kWorldVoteCount),
      training(kTrainingRowCount),
      buildSequences(kBuildSequenceRows),
      unitWeightings(kUnitWeightingRows),
      missileWeightings(kMissileWeightingRows),
      aiRequestResponses(kAiRequestResponseRows),
      spotting(kSpottingRowCount),
      techEffectTexts(kTechEffectTextCount),
      regionTexts(kRegionTextCount) {}

void DataTables::ClearScenarioData() {
  // Blanks the rows in place: the table keeps its size, so region ids stay valid as indexes.
  std::fill(regionTexts.begin(), regionTexts.end(), RegionTextEntry{});
  regionTechs.Reset();
  regionUnitDesigns.Reset();
  regionRelations.Reset();
  scheduledActions.Clear();
  FreeScenarioTextTable(scenarioTexts);
  unitCounter = 0;
}

DataTables& Tables() {
  static DataTables tables;
  return tables;
}
