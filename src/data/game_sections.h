#pragma once
// The sections of the game's data files: their keywords, their schemas (game_schemas.h) and where
// each finds its records. A GameSections object reads one file: its running counters and the
// records it builds before handing them over live in it.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/schema_catalogue.h"
#include "gui/gui_object.h"
#include "regions/region_relation_row.h"
#include "regions/region_text.h"
#include "screens/tutorial.h"
#include "sim/scheduled_action.h"
#include "units/order_of_battle_entry.h"

class CHap;
class CRegion;
class CWorld;
class ScreenList;
class TextureList;
struct DataTables;
struct GameOptions;

// Slot numbers of the sections; files name sections by keyword.
namespace section_slot {
enum : int {
  kEnd = 0,
  kUnits = 2,
  kTerrain = 3,
  kLocalize = 5,
  kGmc = 6,
  kOob = 7,
  kOof = 8,
  kCvp = 9,
  kHaps = 10,
  kHapob = 11,
  kObStyles = 12,
  kBitmaps = 13,
  kFonts = 14,
  kFontWidth = 15,
  kPicnums = 16,
  kGrouping = 17,
  kRegionIncl = 18,
  kHotkeys = 19,
  kMap = 20,
  kRawProd = 21,
  kContinents = 22,
  kWmData = 23,
  kWmProdData = 24,
  kOrders = 25,
  kOrdersText = 26,
  kCabPriorities = 27,
  kCabPrioritiesText = 28,
  kCabConcerns = 29,
  kRTreaties = 30,
  kRTreatiesText = 31,
  kWTreaties = 32,
  kWTreatiesText = 33,
  kWmVotes = 34,
  kWmVotesText = 35,
  kPeople = 36,
  kTraining = 37,
  kTrainingText = 38,
  kTtr = 39,
  kTtrText = 40,
  kBuildSequence = 41,
  kUnitWeighting = 42,
  kMissileWeighting = 43,
  kAiReqResponse = 44,
  kNewsItems = 45,
  kNewsItemsText = 46,
  kSav = 47,
  kMenuMap = 48,
  kMenuMapText = 49,
  kTipOfDay = 50,
  kOptions = 51,
  kRegionText = 52,
  kRegionTechs = 53,
  kRegionUnitDesigns = 54,
  kRegionProducts = 55,
  kRegionSocials = 56,
  kRegionReligions = 57,
  kSpotting = 58,
  kTechEffectsText = 59,
  kTerrainText = 60,
  kHotkeysText = 61,
  kTutorialText = 62,
  kGuiTrans = 63,
  kUnitsText = 64,
  kRegionScen = 65,
  kCvpRel = 66,
  kTutorial = 67,
  kFileText = 68,
  kSEvents = 69,
  kTheatresText = 70,
  kTheatres = 71,
  kTipOfDayText = 72,
  kCount = 74,  // slots 1, 4 and 73 have empty keywords that no file names
};
}  // namespace section_slot

// Where the sections put what they read. A section whose target is missing reads nothing.
struct DataTargets {
  CWorld* world = nullptr;
  GameOptions* options = nullptr;
  DataTables* tables = nullptr;
  ScreenList* screens = nullptr;  // "HAPS", "HAPOB": screens and their objects
  TextureList* textures = nullptr;  // "PICNUMS": where the pictures' mesh textures are registered
  // Work that a section asks of other parts of the program: the "mapfile" of a "MAP" section (read
  // into the world with LoadMapxFile when no other loader is given) and the "savfile" of a "SAV"
  // section (the saved game is found in "Cache\\").
  std::function<void(const std::string& mapFile)> loadMapFile;
  std::function<void(const std::string& savedGame)> startSavedGame;
};

// The program's targets: the world, the options block and the program's tables.
DataTargets& ProgramDataTargets();

// The keyword of a slot ("" for the slots no file names, null past the table).
const char* SectionKeyword(int slot);
// The slot of a keyword: 0 for "END", -1 when no section has it.
int FindSectionSlot(std::string_view keyword);
// The schema of a slot, ending with EndOfSchema().
std::span<const DataField> SectionFields(int slot);

// The scratch records of sections whose rows are handed over when they end.
struct OneText {
  std::string text;
};
struct RegionIdRow {
  int32_t values[32] = {};
};
// A "CVP" section: the region it fills and the texts of its two availability keys, which become
// the region's masks when the section ends.
struct RegionSectionEntry {
  CRegion* region = nullptr;
  std::string worldAvailText;
  std::string armsAvailText;
};

class GameSections : public SchemaCatalogue {
 public:
  explicit GameSections(const DataTargets& targets) : targets_(targets) {}

  int FindSlot(std::string_view keyword) const override { return FindSectionSlot(keyword); }
  const char* Keyword(int slot) const override { return SectionKeyword(slot); }
  std::span<const DataField> Fields(int slot) const override { return SectionFields(slot); }
  bool CarriesKeysOf(int slot, int32_t sectionNumber, int32_t keyType) const override;
  ResultCode OnSectionStep(CSchemaReader& holder, SectionStep step) override;

  const DataTargets& targets() const { return targets_; }

 private:
  void* BeginRecord(CSchemaReader& holder);
  void* BeginWorldRecord(CSchemaReader& holder);
  void* BeginInterfaceRecord(CSchemaReader& holder);
  void* BeginTableRecord(CSchemaReader& holder);
  void EndRecord(CSchemaReader& holder);
  void EndSection(CSchemaReader& holder);

  DataTargets targets_;
  // Scratch records, one per kind, reused line after line.
  OrderOfBattleEntry unitEntry_;
  OneText oneText_;
  RegionSectionEntry regionEntry_;
  RegionIdRow idRow_;
  RegionIdPair idPair_{};
  RegionRelationRow relationRow_{};
  RegionTextEntry regionText_;
  std::unique_ptr<Cobjects> object_;
  CHap* screen_ = nullptr;  // the screen of this file's "HAPS" section
  std::unique_ptr<ScheduledAction> action_;
  std::unique_ptr<CTutorial> tutorialStep_;
};
