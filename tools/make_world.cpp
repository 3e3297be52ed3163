// Writes the sample scenario "Marrowsea": its game-data tables in "INI\\", its regions, order of
// battle and scenario files in "SCENARIO\\" (with a copy of the scenario for the network lobby in
// "MULTIPLAYER\\", and another as the campaign "Kelvane" in "CAMPAIGN\\"), and its map with the
// structure list in "MAPS\\". The
// world is built in memory and written through the program's own writers: the section writer for
// the data files, the map-file writer for the map and the structure-list writer for the structures.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_sections.h"
#include "data/data_writer.h"
#include "data/game_date.h"
#include "data/schema_writer.h"
#include "gui/lobby_entry.h"
#include "platform/file_functions.h"
#include "regions/region_sections.h"
#include "sim/simulation_sections.h"
#include "support/content_output.h"
#include "support/scenario_ai_tables.h"
#include "support/scenario_events.h"
#include "support/scenario_forces.h"
#include "support/scenario_game_data.h"
#include "support/scenario_layout.h"
#include "support/scenario_map.h"
#include "support/scenario_missions.h"
#include "support/scenario_pictures.h"
#include "support/scenario_relations.h"
#include "support/scenario_timed_actions.h"
#include "support/scenario_unit_types.h"
#include "support/section_schemas.h"
#include "units/order_type_rules.h"
#include "units/unit_section_writer.h"
#include "units/unit_sections.h"
#include "world/mapx_file.h"
#include "world/mapx_header.h"
#include "world/order_definition.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/world.h"
#include "world/world_sections.h"

namespace {

using namespace scenario;
namespace slot = section_slot;

constexpr int kStartYear = 2031;
constexpr int kStartMonth = 3;
constexpr int kStartDay = 1;

// Writes one data file at a game path ("INI\\Units.CSV") through the section writer.
bool WriteDataFile(const std::string& gamePath, const std::function<void(CSchemaWriter&)>& write) {
  if (PrepareOutputFile(gamePath).empty()) return false;
  const size_t split = gamePath.rfind('\\') + 1;
  const std::string folder = gamePath.substr(0, split);
  const std::string name = gamePath.substr(split);
  CDataWriter file;
  if (file.Create(name.c_str(), folder.c_str(), "") != kResultOk) return false;
  const SectionRegistry& sections = GameSectionSchemas();
  CSchemaWriter writer(file, sections);
  write(writer);
  return file.Close() == kResultOk;
}

void WriteTerrain(CSchemaWriter& out, CWorld& world) {
  out.WriteHeader(slot::kTerrain, 0);
  for (uint8_t index = 0; index < terrain::kCount; ++index)
    out.WriteRecordLine(slot::kTerrain, &world.terrainTypes[index]);
  // Every line of a counted section takes a row, the file's closing line break too: end the section.
  out.WriteHeader(slot::kEnd, 0);
}

// The order kinds the map and the unit panels give, each offered to units of every category in the
// unit lists' orders: a move (1, what a right click gives), an attack on one unit (9, chosen in the
// target popup when the hex holds more than one enemy) and on every enemy of a hex (11), a
// bombardment that stays put and keeps its target (12), a patrol (13), a landing (14), boarding a
// carrier (15) and holding ground (16).
struct OrderKindSpec {
  int kind;
  const char* name;
  uint32_t orderWord;
  bool needsUnit;
  bool mayAimAtStructure;
};

constexpr uint32_t kAttacks = 0x8000;     // order word 11: the unit is on a mission against a target
constexpr uint32_t kKeepsTarget = 0x200;  // order word 11: keeps its target while it cannot fire
constexpr uint32_t kBoardsCarrier = 0x10000000;

constexpr OrderKindSpec kOrderKinds[] = {
    {1, "Move", order_word11::kGoToDestination, false, false},
    {9, "Attack", order_aim::kAimsAtUnit | kAttacks | order_word11::kGoToDestination, true, true},
    {11, "Attack all", kAttacks | order_word11::kGoToDestination, false, false},
    {12, "Bombard", order_aim::kAimsAtUnit | kAttacks | kKeepsTarget, true, true},
    {13, "Patrol", order_word11::kPatrol | order_word11::kGoToDestination, false, false},
    {14, "Land", order_word11::kGoToDestination, false, false},
    {15, "Board", order_aim::kAimsAtUnit | kBoardsCarrier, true, false},
    {16, "Hold", kKeepsTarget, false, false},
};

void WriteOrderKinds(CSchemaWriter& out) {
  std::vector<OrderDefinition> orders;
  for (const OrderKindSpec& spec : kOrderKinds) {
    OrderDefinition& order = orders.emplace_back();
    order.name = spec.name;
    order.displayText = spec.name;
    order.orderWord = spec.orderWord;
    order.bytes2[order_aim::kNeedsUnitByte] = spec.needsUnit ? 1 : 0;
    order.bytes2[order_aim::kMayAimAtStructureByte] = spec.mayAimAtStructure ? 1 : 0;
    order.flagsA = 0x1;
    std::fill_n(order.bytes35, 5, uint8_t{1});
  }
  for (const int section : {slot::kOrders, slot::kOrdersText}) {
    out.WriteHeader(section, 0);
    for (size_t k = 0; k < orders.size(); ++k) out.WriteRecordLine(section, &orders[k], kOrderKinds[k].kind);
  }
}

void WriteUnitTypes(CSchemaWriter& out, CWorld& world) {
  out.WriteHeader(slot::kUnits, 0);
  for (const uint16_t number : UnitTypeNumbers()) out.WriteRecordLine(slot::kUnits, &world.unitTypes[number], number);
  out.WriteHeader(slot::kRawProd, 0);
  for (const uint16_t number : UnitTypeNumbers())
    if (world.unitTypes[number].production) out.WriteRecordLine(slot::kRawProd, &world.unitTypes[number], number);
  out.WriteHeader(slot::kPicnums, 0);
  for (const PictureSpec& spec : PictureSpecs()) {
    const int number = static_cast<int>(spec.shape);
    out.WriteRecordLine(slot::kPicnums, &world.pictures[static_cast<size_t>(number)], number);
  }
  WriteOrderKinds(out);
}

// A table counted from 1: its rows 1..count, first as data, then as texts.
template <typename Table>
void WriteNumberedRows(CSchemaWriter& out, Table& table, int count, int dataSlot, int textSlot) {
  for (const int section : {dataSlot, textSlot}) {
    if (section < 0) continue;
    out.WriteHeader(section, 0);
    for (int number = 1; number <= count; ++number)
      out.WriteRecordLine(section, &table[static_cast<size_t>(number)], number);
  }
}

void WriteTreaties(CSchemaWriter& out, CWorld& world) {
  for (const int section : {slot::kRTreaties, slot::kRTreatiesText}) {
    out.WriteHeader(section, 0);
    for (size_t number = 1; number < world.treaties.size(); ++number)
      if (!world.treaties[number].name.empty())
        out.WriteRecordLine(section, &world.treaties[number], static_cast<int32_t>(number));
  }
}

void WriteEconomy(CSchemaWriter& out, CWorld& world) {
  out.WriteSection(slot::kWmData, 0, world.economy.get());
  for (int product = 0; product < kWorldMarketRowCount; ++product)
    out.WriteSection(slot::kWmProdData, product, &world.economy->rows[product]);
}

void WriteEvents(CSchemaWriter& out, CWorld& world) {
  for (const int section : {slot::kNewsItems, slot::kNewsItemsText}) {
    out.WriteHeader(section, 0);
    for (const uint16_t id : EventIds()) out.WriteRecordLine(section, world.eventDefinitions[id].get(), id);
  }
}

// Each region's "CVP" section, the scenario's timed actions, then the list of the regions that take
// part in the game (only a region named there gets a player slot).
void WriteRegions(CSchemaWriter& out) {
  // Region 0 is the placeholder that holds the unclaimed hexes; a new game sets it up like the
  // others, so it has the values the set-up checks.
  CRegion unclaimed;
  unclaimed.name = "Unclaimed Lands";
  unclaimed.gdpc = 800.0f;
  unclaimed.techLevel = 20.0f;
  unclaimed.refPopulation = 0.1f;
  RegionSectionEntry unclaimedEntry;
  unclaimedEntry.region = &unclaimed;
  out.WriteSection(slot::kCvp, 0, &unclaimedEntry);

  std::vector<RegionSection> regions = MakeRegions();
  for (RegionSection& section : regions) out.WriteSection(slot::kCvp, section.region->regionId, &section.entry);
  out.WriteHeader(slot::kSEvents, 0);
  for (const ScheduledAction& action : TimedActions()) out.WriteRecordLine(slot::kSEvents, &action);
  out.WriteHeader(slot::kRegionIncl, 0);
  const RegionIdRow noGroups{};
  for (const RegionSection& section : regions)
    out.WriteRecordLine(slot::kRegionIncl, &noGroups, static_cast<int32_t>(section.region->regionId));
  WriteStartRelations(out);
}

// An "include" directive line: the file's name, and its folder when it is not the scenario's own.
void WriteInclude(CDataWriter& file, const char* name, const char* folder = nullptr) {
  file.WriteKey("#include");
  file.WriteString(name);
  if (folder != nullptr) file.WriteString(folder);
  file.EndLine();
}

SessionSettings ScenarioSettings() {
  SessionSettings settings;
  settings.startYear = kStartYear;
  settings.startYmd = {kStartYear, kStartMonth, kStartDay};
  settings.turnLength = 1440;
  settings.difficulty[0] = settings.difficulty[1] = settings.difficulty[2] = 2;
  settings.resources = 2;
  settings.initialFunds = 2;
  settings.aiStance = 2;
  settings.gameLength = 120;
  settings.regionAllies = static_cast<int16_t>(RegionPlans()[0].id);
  settings.regionAxis = static_cast<int16_t>(RegionPlans()[5].id);
  settings.defaultRegion = RegionPlans()[0].id;
  settings.approvalEffect = 1;
  settings.relationsEffect = 1;
  settings.mapMusic = 1;
  return settings;
}

// The scenario file in `folder`: its "GMC" keys, the map, then the data files. The map comes first,
// so that structures find their hexes and give them their names. The regions and forces stay in
// "SCENARIO\\" for a copy in another folder.
bool WriteScenarioFile(const char* name, const char* folder) {
  const std::string gamePath = std::string(folder) + name + ".Scenario";
  if (PrepareOutputFile(gamePath).empty()) return false;
  CDataWriter file;
  if (file.Create(name, folder, ".Scenario") != kResultOk) return false;
  const SectionRegistry& sections = GameSectionSchemas();
  CSchemaWriter out(file, sections);
  const SessionSettings settings = ScenarioSettings();
  out.slot = slot::kGmc;
  out.record = &settings;
  for (const char* key : {"startyear:", "startymd:", "turnlength:", "difficulty:", "resources:", "initialfunds:",
                          "aistance:", "gamelength:", "regionallies:", "regionaxis:", "defaultregion:", "approvaleff:",
                          "relationseffect:", "mapmusic:"}) {
    for (const DataField& field : sections.Fields(slot::kGmc))
      if (field.key != nullptr && std::strcmp(field.key, key) == 0) out.WriteKeyedEntry(field);
  }
  const OneText map{kName};
  out.WriteSection(slot::kMap, 0, &map);
  out.WriteHeader(slot::kEnd, 0);
  for (const char* table : {"Terrain.CSV", "Units.CSV", "Technologies.CSV", "People.CSV", "Economy.CSV", "Treaties.CSV",
                            "Theatres.CSV", "Events.CSV", "AI.CSV", "Missions.CSV"})
    WriteInclude(file, table, "INI\\");
  const char* dataFolder = std::strcmp(folder, kScenarioFolder) == 0 ? nullptr : kScenarioFolder;
  WriteInclude(file, kRegionsFile, dataFolder);
  WriteInclude(file, (std::string(kName) + ".OOF").c_str(), "MAPS\\");
  WriteInclude(file, kForcesFile, dataFolder);
  return file.Close() == kResultOk;
}

// The map through the map-file writer, stamped with the scenario's start instead of the time of
// writing, so that every run writes the same bytes.
bool WriteMap(CWorld& world, const char* name) {
  std::vector<uint8_t> image = BuildMapxImage(world);
  if (image.empty()) return false;
  const GameDate start = DateFromYmd(kStartYear, kStartMonth, kStartDay);
  StoredDateTime stamp{};
  stamp.dayNumber = static_cast<uint32_t>(start.dayNumber);
  stamp.year = start.year;
  stamp.month = start.month;
  stamp.day = start.day;
  std::memcpy(image.data() + offsetof(MapxHeader, written), &stamp, sizeof stamp);
  const std::string gamePath = MapxPath(name);
  if (PrepareOutputFile(gamePath).empty()) return false;
  return WriteWholeFile(gamePath, {WritePiece{image.data(), image.size()}}) == kResultOk;
}

bool Report(bool written, const std::string& what) {
  if (!written) std::fprintf(stderr, "make_world: cannot write %s\n", what.c_str());
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  CWorld world;
  world.Reset();
  FillGameData(world);
  BuildScenarioMap(world);
  // Its imagery (tools/make_imagery) is named, and shows when the map's imagery is switched on.
  std::snprintf(world.header.imageryName, sizeof world.header.imageryName, "%s", kName);
  if (!PlaceForces(world)) {
    std::fprintf(stderr, "make_world: two structures share a hex\n");
    return 1;
  }
  const struct {
    std::string path;
    std::function<void(CSchemaWriter&)> write;
  } dataFiles[] = {
      {"INI\\Terrain.CSV", [&](CSchemaWriter& out) { WriteTerrain(out, world); }},
      {"INI\\Units.CSV", [&](CSchemaWriter& out) { WriteUnitTypes(out, world); }},
      {"INI\\Technologies.CSV",
       [&](CSchemaWriter& out) { WriteNumberedRows(out, world.techs, kTechCount, slot::kTtr, slot::kTtrText); }},
      {"INI\\People.CSV",
       [&](CSchemaWriter& out) { WriteNumberedRows(out, world.leaders, kLeaderCount, slot::kPeople, -1); }},
      {"INI\\Economy.CSV", [&](CSchemaWriter& out) { WriteEconomy(out, world); }},
      {"INI\\Treaties.CSV", [&](CSchemaWriter& out) { WriteTreaties(out, world); }},
      {"INI\\Theatres.CSV",
       [&](CSchemaWriter& out) {
         WriteNumberedRows(out, world.theatres, kTheatresInPlay, slot::kTheatres, -1);
         WriteNumberedRows(out, world.continents, kContinentsInPlay, slot::kContinents, -1);
       }},
      {"INI\\Events.CSV", [&](CSchemaWriter& out) { WriteEvents(out, world); }},
      {"INI\\AI.CSV", [&](CSchemaWriter& out) { WriteAiTables(out); }},
      {"INI\\Missions.CSV",
       [&](CSchemaWriter& out) {
         WriteNumberedRows(out, world.training, kMissionRowsInPlay, slot::kTraining, slot::kTrainingText);
       }},
      {std::string(kScenarioFolder) + kRegionsFile, [&](CSchemaWriter& out) { WriteRegions(out); }},
      {std::string(kScenarioFolder) + kForcesFile,
       [&](CSchemaWriter& out) { WriteUnitSections(out, world, slot::kOob); }},
  };
  bool written = true;
  for (const auto& [path, write] : dataFiles) written = Report(WriteDataFile(path, write), path) && written;
  written = Report(WriteMap(world, kName), MapxPath(kName)) && written;
  written = Report(WriteOofFile(world, kName) == kResultOk, "the structure list") && written;
  // The map editor starts on the same scenario under its own name.
  for (const char* name : {kName, kEditorName})
    written = Report(WriteScenarioFile(name, kScenarioFolder), name) && written;
  // The same game for a network lobby, which lists the scenarios of its own folder, and as the
  // campaign that the menu's Campaign starts (its lobby lists the campaign's folder).
  written = Report(WriteScenarioFile(kName, kMultiplayerFolder), kName) && written;
  written = Report(WriteScenarioFile(kCampaignName, kCampaignFolder), kCampaignName) && written;
  return written ? 0 : 1;
}
