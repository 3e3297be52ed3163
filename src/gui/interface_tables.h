#pragma once
// The interface's content that data files fill: styles, fonts, hot keys, translations, file texts,
// the menu map, tips of the day and the tutorial. One instance serves the program; tests make
// their own.
#include <array>
#include <memory>
#include <vector>

#include "data/text_pair.h"
#include "gfx/font_record.h"
#include "gui/hotkey_table.h"
#include "gui/object_style.h"
#include "screens/menu_map_row.h"
#include "screens/tip_of_day.h"
#include "screens/tutorial.h"

struct InterfaceTables {
  InterfaceTables();
  InterfaceTables(const InterfaceTables&) = delete;
  InterfaceTables& operator=(const InterfaceTables&) = delete;

  std::vector<ObStyle> objectStyles;                         // "OBSTYLES", 256
  std::vector<BitmapStyle> bitmapStyles;                     // "BITMAPS", 1,024
  std::array<std::unique_ptr<FontRecord>, kFontSlotCount> fonts;  // "FONTS", "FONTWIDTH"
  std::vector<HotkeyEntry> hotkeys;                          // "HOTKEYS", by HotkeyIndex
  std::vector<HotkeyTextRow> hotkeyTexts;                    // "HOTKEYSTEXT", 256
  std::vector<TextPair> guiTranslations;                     // "GUITRANS"
  bool guiTranslationLoaded = false;
  std::vector<TextPair> fileTexts;                           // "FILETEXT"
  std::vector<MenuMapRow> menuMap;                           // "MENUMAP", "MENUMAPTEXT", 256
  std::vector<TipOfDayRow> tipsOfDay;                        // "TIPOFDAY", "TIPOFDAYTEXT", 512
  std::vector<TutorialTextRow> tutorialTexts;                // "TUTORIALTEXT", 512
  TutorialChapters tutorial;                                 // "TUTORIAL"
};

// The program's tables.
InterfaceTables& UiTables();
