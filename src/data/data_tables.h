#pragma once
// The tables that data files fill besides the world's own tables and the options: the interface's
// content (localised texts, styles, fonts, hot keys, screens read so far, translations) and the
// scenario's game data that the world does not hold yet (treaty, order, cabinet and AI tables,
// scheduled actions, starting relations, region texts, the tutorial). One instance serves the
// program; tests make their own.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/grow_array.h"
#include "data/localized_texts.h"
#include "data/scenario_text_block.h"
#include "data/text_pair.h"
#include "gfx/font_record.h"
#include "gfx/picture_record.h"
#include "gui/hotkey_table.h"
#include "gui/object_style.h"
#include "gui/screen_records.h"
#include "regions/cabinet_tables.h"
#include "regions/region_relation_row.h"
#include "regions/region_text.h"
#include "regions/treaty_definition.h"
#include "regions/world_vote.h"
#include "screens/menu_map_row.h"
#include "screens/tip_of_day.h"
#include "screens/tutorial.h"
#include "sim/ai_tables.h"
#include "sim/scheduled_action.h"
#include "units/order_definition.h"
#include "units/spotting_row.h"
#include "units/training_row.h"
#include "world/continent_row.h"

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
  std::vector<std::unique_ptr<HapRecord>> screens;           // "HAPS", "HAPOB", in reading order
  std::vector<TextPair> guiTranslations;                     // "GUITRANS"
  bool guiTranslationLoaded = false;
  std::vector<TextPair> fileTexts;                           // "FILETEXT"
  std::vector<MenuMapRow> menuMap;                           // "MENUMAP", "MENUMAPTEXT", 256
  std::vector<TipOfDayRow> tipsOfDay;                        // "TIPOFDAY", "TIPOFDAYTEXT", 512
  std::vector<TutorialTextRow> tutorialTexts;                // "TUTORIALTEXT", 512
  TutorialChapters tutorial;                                 // "TUTORIAL"

  // Game data beside the world's tables.
  std::vector<PictureRecord> pictures;                       // "PICNUMS", 1..1,023
  std::vector<ContinentRow> continents;                      // "CONTINENTS", 1..15
  std::vector<OrderDefinition> orders;                       // "ORDERS", "ORDERSTEXT", 256
  std::vector<CabinetPriorityRow> cabinetPriorities;         // [group x 32 + priority]
  std::vector<CabinetConcernRow> cabinetConcerns;            // [group x 32 + column]
  std::vector<TreatyDefinition> treaties;                    // "RTREATIES", 1..127
  std::vector<WorldTreatyDefinition> worldTreaties;          // "WTREATIES", 1..127
  std::vector<WorldVoteRow> worldVotes;                      // "WMVOTESTEXT", 0..127
  std::vector<TrainingRow> training;                         // "TRAINING", 1..29
  std::vector<BuildSequenceRow> buildSequences;              // "BUILDSEQUENCE", 9
  std::vector<AiWeightRow> unitWeightings;                   // "UNITWEIGHTING", 44
  std::vector<AiWeightRow> missileWeightings;                // "MISSILEWEIGHTING", 8
  std::vector<AiRequestResponseRow> aiRequestResponses;      // "AIREQRESPONSE", 20
  std::vector<SpottingRow> spotting;                         // "SPOTTING", 600
  std::vector<std::string> techEffectTexts;                  // "TECHEFFECTSTEXT", 256
  std::vector<RegionTextEntry> regionTexts;                  // "REGIONTEXT", by region id
  CGrowArray regionTechs{4};                                 // "REGIONTECHS": RegionIdPair::Packed
  CGrowArray regionUnitDesigns{4};                           // "REGIONUNITDESIGNS"
  CGrowArray regionRelations{sizeof(RegionRelationRow)};     // "CVPREL"
  ScheduledActionList scheduledActions;                      // "SEVENTS"
  ScenarioTextBlock scenarioTexts;                           // the scenario's text block
  uint32_t unitCounter = 0;  // the running counter of unit ids drawn for order-of-battle units

  // Forgets what the last scenario's files put here, so a new load starts from nothing.
  void ClearScenarioData();
};

// The program's tables.
DataTables& Tables();
