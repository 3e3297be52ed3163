#include "data/data_tables.h"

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

DataTables& Tables() {
  static DataTables tables;
  return tables;
}
