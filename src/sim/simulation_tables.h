#pragma once
// The tables that data files fill besides the world's own tables and the options: the interface's
// content (localised texts, styles, fonts, hot keys, translations, menus, tips,
// the tutorial) and the game data that the world does not hold (order, cabinet and AI tables,
// technology effect texts, region texts). The scenario's game state lives in the world. One
// instance serves the program; tests make their own.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/localized_texts.h"
#include "data/text_pair.h"
#include "gfx/font_record.h"
#include "gui/hotkey_table.h"
#include "gui/object_style.h"
#include "regions/cabinet_tables.h"
#include "regions/region_text.h"
#include "screens/menu_map_row.h"
#include "screens/tip_of_day.h"
#include "screens/tutorial.h"
#include "sim/ai_tables.h"
#include "units/order_definition.h"

inline constexpr int kTechEffectTextCount = 256;
inline constexpr uint32_t kRegionTextCount = 12900;  // by region id

struct DataTables {
  DataTables();
  DataTables(const DataTables&) = delete;
  DataTables& operator=(const DataTables&) = delete;

  // Interface content.
  LocalizedTexts texts;                                      // "LOCALIZE"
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

  // Game data beside the world's tables.
  std::vector<OrderDefinition> orders;                       // "ORDERS", "ORDERSTEXT", 256
  std::vector<CabinetPriorityRow> cabinetPriorities;         // [group x 32 + priority]
  std::vector<CabinetConcernRow> cabinetConcerns;            // [group x 32 + column]
  std::vector<BuildSequenceRow> buildSequences;              // "BUILDSEQUENCE", 9
  std::vector<AiWeightRow> unitWeightings;                   // "UNITWEIGHTING", 44
  std::vector<AiWeightRow> missileWeightings;                // "MISSILEWEIGHTING", 8
  std::vector<AiRequestResponseRow> aiRequestResponses;      // "AIREQRESPONSE", 20
  std::vector<std::string> techEffectTexts;                  // "TECHEFFECTSTEXT", 256
  std::vector<RegionTextEntry> regionTexts;                  // "REGIONTEXT", by region id

  // Forgets the region texts of the last scenario (its other data goes with the world's reset).
  void ClearScenarioData();
};

// The program's tables.
DataTables& Tables();
