/*
 * Sizes the tables that are addressed by row number and holds the program's shared instance, built
 * at the first UiTables call.
 */
#include "gui/interface_tables.h"

InterfaceTables::InterfaceTables()
    : objectStyles(kObjectStyleCount),
      bitmapStyles(kBitmapStyleCount),
      hotkeys(kHotkeyEntryCount),
      hotkeyTexts(kHotkeyTextRows),
      menuMap(kMenuMapRowCount),
      tipsOfDay(kTipOfDayCount),
      tutorialTexts(kTutorialTextCount) {}

InterfaceTables& UiTables() {
  static InterfaceTables tables;
  return tables;
}
