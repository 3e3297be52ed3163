// The section keywords and the schema of each slot.
#include <array>
#include <cstring>

#include "sim/simulation_tables.h"
#include "data/game_options.h"
#include "data/game_schemas.h"
#include "data/game_sections.h"
#include "gfx/texture_list.h"
#include "gui/screen_list.h"
#include "world/saved_game.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

// The position in this list is the slot number: counting from 0, "UNITS" is slot 2 and "LOCALIZE"
// slot 5. Adding or removing a string in the middle moves every later keyword to another slot, so
// the order must follow section_slot. Empty strings hold the place of slots without a keyword. A
// list shorter than kCount would end in null pointers, which the comparison in FindSectionSlot
// cannot take.
constexpr std::array<const char*, section_slot::kCount> kKeywords = {
    "END",          "",                 "UNITS",         "TERRAIN",          "",
    "LOCALIZE",     "GMC",              "OOB",           "OOF",              "CVP",
    "HAPS",         "HAPOB",            "OBSTYLES",      "BITMAPS",          "FONTS",
    "FONTWIDTH",    "PICNUMS",          "GROUPING",      "REGIONINCL",       "HOTKEYS",
    "MAP",          "RAWPROD",          "CONTINENTS",    "WMDATA",           "WMPRODDATA",
    "ORDERS",       "ORDERSTEXT",       "CABPRIORITIES", "CABPRIORITIESTEXT", "CABCONCERNS",
    "RTREATIES",    "RTREATIESTEXT",    "WTREATIES",     "WTREATIESTEXT",    "WMVOTES",
    "WMVOTESTEXT",  "PEOPLE",           "TRAINING",      "TRAININGTEXT",     "TTR",
    "TTRTEXT",      "BUILDSEQUENCE",    "UNITWEIGHTING", "MISSILEWEIGHTING", "AIREQRESPONSE",
    "NEWSITEMS",    "NEWSITEMSTEXT",    "SAV",           "MENUMAP",          "MENUMAPTEXT",
    "TIPOFDAY",     "OPTIONS",          "REGIONTEXT",    "REGIONTECHS",      "REGIONUNITDESIGNS",
    "REGIONPRODUCTS", "REGIONSOCIALS",  "REGIONRELIGIONS", "SPOTTING",       "TECHEFFECTSTEXT",
    "TERRAINTEXT",  "HOTKEYSTEXT",      "TUTORIALTEXT",  "GUITRANS",         "UNITSTEXT",
    "REGIONSCEN",   "CVPREL",           "TUTORIAL",      "FILETEXT",         "SEVENTS",
    "THEATRESTEXT", "THEATRES",         "TIPOFDAYTEXT",  "",
};

constexpr DataField kNoFields[] = {EndOfSchema()};

}  // namespace

const char* SectionKeyword(int slot) {
  // Null means the number is outside the table; a slot inside it without a keyword gives ""
  // instead.
  return slot >= 0 && slot < section_slot::kCount ? kKeywords[static_cast<size_t>(slot)] : nullptr;
}

int FindSectionSlot(std::string_view keyword) {
  // An empty keyword names no section: the empty slots are never matched.
  if (keyword.empty()) return -1;
  // The comparison is exact and case-sensitive, and the lowest matching slot wins.
  for (int slot = 0; slot < section_slot::kCount; ++slot)
    if (keyword == kKeywords[static_cast<size_t>(slot)]) return slot;
  return -1;
}

std::span<const DataField> SectionFields(int slot) {
  if (slot == section_slot::kLocalize) return LocalizeSchema();
  if (slot == section_slot::kOptions) return OptionsSchema();
  // Each function is asked in turn and the first non-empty answer is taken. This relies on a group
  // returning an empty span for a slot it does not own; if two groups claimed one slot, the
  // earlier in this list would win.
  for (auto schema : {UnitAndTerrainSchema, RegionSchema, GameDataSchema, SessionSchema, InterfaceSchema,
                      TableSchema}) {
    const std::span<const DataField> fields = schema(slot);
    if (!fields.empty()) return fields;
  }
  return kNoFields;
}

DataTargets& ProgramDataTargets() {
  // The lambda runs once, on the first call. Later calls return the same object by reference, so a
  // change made through it is seen by every other user.
  static DataTargets targets = [] {
    DataTargets program{&World(), &Options(), &Tables(), &Screens(), &Textures()};
    // A scenario that names a saved game continues it from the cache, keeping the session it set up.
    program.startSavedGame = [](const std::string& savedGame) {
      // Nothing is captured: the world is looked up when the saved game is started, not when the
      // targets are built.
      LoadSavedGame(World(), savedGame, kSavedGameCacheFolder, true);
    };
    return program;
  }();
  return targets;
}
