// The sample scenario "Marrowsea" as the program reads it: the scenario file and the data files it
// includes load through the section reader into a world with every table filled and no line or key
// passed over, its units stand on hexes of the right kind and owner, and its map wraps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "regions/event_table.h"
#include "sim/game_files.h"
#include "sim/scenario_file.h"
#include "sim/simulation_sections.h"
#include "support/scoped_current_folder.h"
#include "units/hex_capture.h"
#include "units/starting_air_wings.h"
#include "units/unit_branch_masks.h"
#include "units/unit_combat_fields.h"
#include "world/cell_position.h"
#include "world/hex_owner.h"
#include "world/mapx_file.h"
#include "world/mission_row.h"
#include "world/scheduled_action.h"
#include "world/setup_log.h"
#include "world/simulation_tables.h"
#include "world/unit_order_bits.h"
#include "world/world.h"
#include "world/world_sections.h"

namespace scenario_content_test {

namespace fs = std::filesystem;

const fs::path kContent = VT_SOURCE_CONTENT_DIR;

struct RegionExpectation {
  uint16_t id;
  const char* name;
  const char* capital;
};
constexpr RegionExpectation kRegions[] = {
    {10, "Calvessa", "Ostrel"}, {20, "Orun Tal", "Tal Varo"}, {30, "Brenmark", "Vaskel"}, {40, "Sidrana", "Oloru"},
    {50, "Vellhoek", "Rannow"}, {60, "Quarrow", "Stenna"},    {70, "Ishmerre", "Zaresh"},
};
constexpr int kUnitTypes = 33;
// Three cities, three facilities, a harbour, a launcher, a bureau, a barracks, an airstrip and a
// dockyard per region.
constexpr int kStructures = 7 * 12;
constexpr int kStandingArmy = 168;  // Sidrana's, besides its order of battle
constexpr int kOrderOfBattle = 7 * 13 + kStandingArmy;
constexpr int kEvents = 84;
constexpr size_t kTimedActions = 5;
constexpr int kTechs = 12;
constexpr int kLeaders = 14;
constexpr int kTreaties = 14;
constexpr uint16_t kFrigate = 210;
constexpr uint16_t kSubmarine = 310;
constexpr uint16_t kCarrier = 220;
constexpr uint16_t kCarrierWing = 130;
constexpr uint16_t kAirBase = 150;
constexpr uint16_t kFighter = 110;
constexpr uint16_t kLauncher = 21400;
constexpr uint16_t kRocket = 140;

class SampleScenario : public ::testing::Test {
 protected:
  SampleScenario() : current_(kContent) { world_.Reset(); }

  ResultCode Load(const char* name) {
    const SimulationSectionTargets targets{&world_, &tables_};
    return LoadScenario(targets, name, "SCENARIO\\", 0, true);
  }

  uint32_t CellIndex(const CUnitList& unit) const { return *world_.map.CellIndexOf(unit.Position()); }

  ScopedCurrentFolder current_;
  CWorld world_;
  SimulationTables tables_;
};

template <typename Rows, typename Filled>
int CountRows(const Rows& rows, Filled filled) {
  int count = 0;
  for (const auto& row : rows) count += filled(row) ? 1 : 0;
  return count;
}

TEST_F(SampleScenario, LoadsEveryTableFromItsFiles) {
  ASSERT_EQ(Load("Marrowsea"), kResultOk);
  EXPECT_EQ(world_.sessionSettings.defaultRegion, 10);
  EXPECT_EQ(world_.sessionSettings.regionAllies, 10);
  EXPECT_EQ(world_.sessionSettings.regionAxis, 60);
  EXPECT_NE(world_.sessionSettings.startDay, 0u);

  int regions = 0;
  for (size_t index = 1; index < world_.regionTable.size(); ++index) regions += world_.regionTable[index] ? 1 : 0;
  EXPECT_EQ(regions, 7);
  for (const RegionExpectation& expected : kRegions) {
    const CRegion* region = world_.FindRegionById(expected.id);
    ASSERT_NE(region, nullptr) << expected.id;
    EXPECT_EQ(region->name, expected.name);
    // The keys the set-up checks and the first day of the economy divides by.
    EXPECT_GT(region->gdpc, 0.0f) << expected.name;
    EXPECT_GT(region->techLevel, 0.0f) << expected.name;
    EXPECT_GT(region->refPopulation, 0.0f) << expected.name;
    EXPECT_GT(region->treasury, 0.0f) << expected.name;
    EXPECT_EQ(region->worldAvailMask, 0xFFFFFFFFu) << expected.name;
    const HexCell* capital =
        world_.map.CellAt(static_cast<uint16_t>(region->confirmed.capitalX) |
                          static_cast<uint32_t>(static_cast<uint16_t>(region->confirmed.capitalY)) << 16);
    ASSERT_NE(capital, nullptr) << expected.name;
    EXPECT_EQ(capital->owner, expected.id) << "hex owners hold scenario ids until the set-up";
    EXPECT_STREQ(world_.PlaceName(capital->placeName), expected.capital);
  }

  EXPECT_EQ(CountRows(world_.unitTypes, [](const UnitType& type) { return !type.name.empty(); }), kUnitTypes);
  EXPECT_EQ(CountRows(world_.techs, [](const TechRecord& tech) { return !tech.name.empty(); }), kTechs);
  EXPECT_EQ(CountRows(world_.leaders, [](const LeaderRecord& leader) { return !leader.names[1].empty(); }), kLeaders);
  EXPECT_EQ(CountRows(world_.treaties, [](const TreatyDefinition& treaty) { return !treaty.name.empty(); }), kTreaties);
  EXPECT_EQ(CountRows(world_.eventDefinitions, [](const auto& event) { return event && !event->texts[2].empty(); }),
            kEvents);
  EXPECT_EQ(world_.gameState.terrainTypeCount, 7u);
  EXPECT_EQ(world_.scheduledActions.Count(), kTimedActions);
  EXPECT_EQ(CountRows(world_.theatres, [](const TheatreRecord& theatre) { return !theatre.name.empty(); }), 4);

  EXPECT_GT(world_.economy->gdpcBase, 0.0f);
  for (int product = 0; product < kWorldMarketRowCount; ++product) {
    const WorldMarketRow& row = world_.economy->rows[product];
    EXPECT_GT(row.baseCost, 0.0f) << product;
    EXPECT_GT(row.fullCost, row.baseCost) << product;
    EXPECT_GT(row.margin, 0.0f) << product;
  }
  // The facilities' input rows.
  EXPECT_EQ(CountRows(world_.unitTypes, [](const UnitType& type) { return type.production != nullptr; }), 3);
  // Every type's losses are heard: its battle sound is one of the content's.
  for (const UnitType& type : world_.unitTypes) {
    if (type.name.empty()) continue;
    char sound[32];
    std::snprintf(sound, sizeof sound, "SOUNDS/Military/%03d.WAV", LossSound(type));
    EXPECT_TRUE(LossSound(type) != 0 && fs::exists(kContent / sound)) << type.name << " names " << sound;
  }
  // The order kinds: kind 1, the move that a right click on the map gives, sends a unit to the hex.
  ASSERT_GT(tables_.orders.size(), 1u);
  EXPECT_EQ(tables_.orders[1].orderWord & order_word11::kMovementKinds, order_word11::kGoToDestination);
  EXPECT_EQ(tables_.orders[1].displayText, "Move");
  // Every type's class lies among its branch's classes (the designs page lists a branch's types by
  // them).
  for (const UnitType& type : world_.unitTypes) {
    if (type.name.empty() || (type.typeFlags & unit_type_flags::kStructure) != 0) continue;
    const int branch = BranchOfType(type);
    ASSERT_LT(branch, kUnitBranchCount) << type.name;
    EXPECT_NE(kBranchMasks[branch] & (1u << type.classIndex), 0u) << type.name;
  }
  // The computer players' purchase tables: every role-table row names its branch's class (ground 1,
  // air 9, naval 16), and the quality table prefers the dearer type that the plain one does not.
  constexpr uint32_t kBranchClasses[] = {1, 9, 16};
  for (int row = 0; row < kBuildSequenceRows; ++row)
    for (const uint32_t entry : tables_.buildSequences[row].steps)
      EXPECT_EQ(entry & 0x1Fu, kBranchClasses[row / 3]) << row;
  constexpr int kCheapness = 28;
  EXPECT_GT(tables_.unitWeightings[1].weights[kCheapness], 0.0f);
  EXPECT_LT(tables_.unitWeightings[kUnitWeightingRows / 2 + 1].weights[kCheapness], 0.0f);
  EXPECT_LT(tables_.missileWeightings[kMissileWeightingRows / 2].weights[kCheapness], 0.0f);
  // Every kind of request names the classes that answer it (without the table no request was
  // served), the attack kind 8 ground units first.
  ASSERT_EQ(tables_.aiRequestResponses.size(), static_cast<size_t>(kAiRequestResponseRows));
  for (int kind = 0; kind < kAiRequestResponseRows; ++kind)
    EXPECT_NE(tables_.aiRequestResponses[kind].values[2], 0) << "kind " << kind;
  EXPECT_EQ(tables_.aiRequestResponses[8].values[2], 1);
  // The computer players' offers and counter-offers are news their partners answer (without these
  // definitions no offer of theirs was ever made), and a declined offer is news too.
  for (const int offer : {400, 405}) {
    ASSERT_NE(world_.eventDefinitions[offer], nullptr) << offer;
    EXPECT_TRUE(IsOfferNews(*world_.eventDefinitions[offer])) << offer;
  }
  ASSERT_NE(world_.eventDefinitions[401], nullptr);
  EXPECT_FALSE(IsOfferNews(*world_.eventDefinitions[401]));
}

TEST_F(SampleScenario, EveryUnitStandsOnAHexOfItsKindAndRegion) {
  ASSERT_EQ(Load("Marrowsea"), kResultOk);
  ASSERT_EQ(world_.UnitCount(), static_cast<size_t>(kStructures + kOrderOfBattle));
  int structures = 0;
  world_.ForEachUnit([&](CUnitList& unit) {
    const HexCell& hex = *world_.map.Cell(CellIndex(unit));
    const UnitType& type = world_.unitTypes[unit.rec.typeNumber];
    EXPECT_FALSE(type.name.empty()) << unit.ownedText;
    const bool water = (world_.terrainTypes[hex.TerrainIndex()].terrainFlags & 0x1) != 0;
    const bool ship = unit.rec.typeNumber == kFrigate || unit.rec.typeNumber == kSubmarine ||
                      unit.rec.typeNumber == kCarrier || unit.rec.typeNumber == kCarrierWing;
    EXPECT_EQ(water, ship) << unit.ownedText;
    if (!water) {
      EXPECT_EQ(hex.owner, unit.rec.owner) << unit.ownedText;
    }
    // Owners are scenario ids below 100: nothing in the hundreds byte.
    EXPECT_EQ(unit.rec.byte23, 0) << unit.ownedText;
    EXPECT_GT(unit.rec.strength, 0.0f) << unit.ownedText;
    structures += (type.typeFlags & unit_type_flags::kStructure) != 0 ? 1 : 0;
    return true;
  });
  EXPECT_EQ(structures, kStructures);
}

TEST_F(SampleScenario, TheMapEditorOpensTheSameWorld) {
  ASSERT_EQ(Load("MapEditor"), kResultOk);
  EXPECT_EQ(world_.header.width, 64u);
  EXPECT_EQ(world_.UnitCount(), static_cast<size_t>(kStructures + kOrderOfBattle));
  // The editor's start reads the scenario of its name: the map, and the terrain types its terrain
  // list names and its brush paints.
  CWorld editor;
  editor.Reset();
  ASSERT_EQ(LoadScenarioFile(editor, "MapEditor", scenario_load_mode::kRawMap, 1, true), kResultOk);
  EXPECT_EQ(editor.header.width, 64u);
  EXPECT_EQ(editor.header.height, 40u);
  EXPECT_EQ(editor.terrainTypes[2].name, "Plains");
  EXPECT_EQ(editor.mapInfo.MapName(), "Marrowsea") << "the map the editor saves (it wrote \".MAPX\")";
  // The editor's units leave the cells as the map file holds them: a unit entering its hex in a game
  // marks the occupancy byte, which in a map file holds the owners' hundreds, so an unchanged map
  // saved from the editor would have come back with other owners.
  EXPECT_TRUE(editor.mapEditing);
  CWorld file;
  file.Reset();
  ASSERT_EQ(LoadMapxFile(file, "Marrowsea"), kResultOk);
  ASSERT_EQ(file.map.CellCount(), editor.map.CellCount());
  int differing = 0;
  for (uint32_t cell = 0; cell < file.map.CellCount(); ++cell)
    differing += file.map.Cell(cell)->LoadOccupancy() != editor.map.Cell(cell)->LoadOccupancy();
  EXPECT_EQ(differing, 0);
}

TEST_F(SampleScenario, TheMapWrapsRoundTheWorld) {
  ASSERT_EQ(LoadMapxFile(world_, "Marrowsea"), kResultOk);
  EXPECT_EQ(world_.header.width, 64u);
  EXPECT_EQ(world_.header.height, 40u);
  EXPECT_EQ(world_.header.mapFlags & 2u, 2u);
  // West of column 0 lies column 63, on the same row for an even column going north-west.
  const uint32_t west = world_.map.Neighbour(0u | 10u << 16, 0);
  EXPECT_EQ(west & 0xFFFF, 63u);
  EXPECT_EQ(west >> 16, 9u);

  std::set<int> terrains;
  int land = 0;
  for (uint32_t cell = 0; cell < world_.map.CellCount(); ++cell) {
    const HexCell& hex = *world_.map.Cell(cell);
    terrains.insert(hex.TerrainIndex());
    land += hex.TerrainIndex() >= 2 ? 1 : 0;
    EXPECT_GE(hex.TheatreIndex(), 1);
    EXPECT_LE(hex.TheatreIndex(), 4);
    EXPECT_LT(hex.theatreArea, 64);
    // Hex values stay below 1,000, so a unit's pick within its family of ten keeps its type.
    EXPECT_LT(*world_.map.ValueEntry(cell) & 0xFFFF, 1000u);
  }
  EXPECT_EQ(terrains.size(), 7u);
  EXPECT_GT(land, 400);
  EXPECT_LT(land, 2000);
}

// The keyed lines of the scenario's files name only keys their section knows: a misspelt key would
// be passed over without a word.
TEST(SampleScenarioFiles, EveryKeyedLineNamesAKnownKey) {
  SectionRegistry sections;
  RegisterSimulationSections(sections);
  const std::vector<fs::path> files = {kContent / "SCENARIO" / "Marrowsea.Scenario",
                                       kContent / "SCENARIO" / "MarrowseaRegions.CSV",
                                       kContent / "INI" / "Economy.CSV"};
  for (const fs::path& path : files) {
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    int slot = section_slot::kGmc;  // a scenario file begins inside "GMC"
    std::string line;
    int keyedLines = 0;
    while (std::getline(file, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#' || line[0] == '\0') continue;
      const std::string word = line.substr(0, line.find_first_of("\t ,"));
      if (word.rfind("&&", 0) == 0) {
        slot = sections.FindSlot(word.substr(2));
        continue;
      }
      const std::span<const DataField> fields = sections.Fields(slot);
      if (fields.empty() || fields[0].key == nullptr) continue;
      bool known = false;
      for (const DataField& field : fields) known = known || (field.key != nullptr && word == field.key);
      EXPECT_TRUE(known) << path.filename() << ": " << word;
      ++keyedLines;
    }
    EXPECT_GT(keyedLines, 0) << path;
  }
}

// A new game set up on the sample world: regions take the player slots in id order, every owned hex
// holds its region's slot, every unit of a type is alive on its hex, and the data checks find
// nothing to say.
TEST_F(SampleScenario, ANewGameSetsUpWithoutAFault) {
  CollectingSetupLog log;
  world_.setupLog = &log;
  ASSERT_EQ(Load("Marrowsea"), kResultOk);
  std::vector<uint8_t> ownerIds(world_.map.CellCount());
  for (uint32_t cell = 0; cell < world_.map.CellCount(); ++cell) ownerIds[cell] = world_.map.Cell(cell)->owner;

  world_.typeSlots.front().bytes[0] = 7;
  world_.typeSlots.back().bytes[15] = 9;
  world_.RelinkPlayerRegions();
  world_.SetupLoadedScenario(true);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  for (const TypeSlotRecord& record : world_.typeSlots)
    EXPECT_EQ(std::count(std::begin(record.bytes), std::end(record.bytes), 0), 16);

  for (size_t slot = 0; slot < std::size(kRegions); ++slot) {
    const CRegion* region = world_.PlayerRegion(static_cast<int>(slot) + 1);
    ASSERT_NE(region, nullptr) << slot + 1;
    EXPECT_EQ(region->regionId, kRegions[slot].id);
  }
  for (uint32_t cell = 0; cell < world_.map.CellCount(); ++cell) {
    const int expectedSlot = ownerIds[cell] == 0 ? 0 : ownerIds[cell] / 10;
    EXPECT_EQ(world_.map.Cell(cell)->owner, expectedSlot) << "cell " << cell;
  }
  int live = 0;
  world_.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.typeNumber == 0) return true;  // a region's command unit stands on no hex
    EXPECT_TRUE(unit.IsLive()) << unit.ownedText;
    EXPECT_NE(unit.chainCell, -1) << unit.ownedText;
    live += unit.IsLive() ? 1 : 0;
    return true;
  });
  EXPECT_EQ(live, kStructures + kOrderOfBattle);

  // Every live unit counts for its region (command units too) and for the area of its hex.
  std::array<int, std::size(kRegions) + 1> liveOf{};
  world_.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive()) ++liveOf.at(unit.rec.owner);
    return true;
  });
  for (int slot = 1; slot <= static_cast<int>(std::size(kRegions)); ++slot) {
    const CRegion& region = *world_.PlayerRegion(slot);
    int counted = 0;
    for (int branch = 0; branch < 4; ++branch) counted += region.unitCountersA[branch] + region.unitCountersB[branch];
    EXPECT_EQ(counted, liveOf[static_cast<size_t>(slot)]) << region.name;
  }
  int inAreas = 0;
  for (const TheatreAreaRecord& area : world_.theatreAreas)
    for (const uint32_t count : area.unitCounts) inAreas += static_cast<int>(count);
  EXPECT_EQ(inAreas, live);
}

// A new game puts each region's aircraft aboard what stands on their hex: the carrier wing onto the
// fleet carrier, the fighters onto the air base, the rockets onto their launcher, each as the
// carrier's attached air wing flying missions; and the missions of its agents come from its data.
TEST_F(SampleScenario, ANewGameBoardsItsAirWingsAndReadsItsMissions) {
  ASSERT_EQ(Load("Marrowsea"), kResultOk);
  world_.RelinkPlayerRegions();
  world_.SetupLoadedScenario(true);
  ASSERT_EQ(BoardStartingAirWings(world_), 3 * 7);
  std::map<uint16_t, uint16_t> carrierOf;  // aircraft type -> the type that carries it
  world_.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.carrier == 0) return true;
    const CUnitList* carrier = world_.UnitByIdentity(unit.rec.carrier);
    EXPECT_NE(carrier, nullptr) << unit.ownedText;
    if (carrier == nullptr) return true;
    EXPECT_EQ(carrier->rec.owner, unit.rec.owner) << unit.ownedText;
    EXPECT_EQ(carrier->rec.stackNext, unit.rec.storedIdentity) << unit.ownedText;
    EXPECT_NE(unit.rec.flags & unit_flags::kCarried, 0u) << unit.ownedText;
    EXPECT_NE(unit.rec.confirmedOrders.word[order_word::kWord13] & 0x2000u, 0u) << unit.ownedText;
    EXPECT_EQ(unit.chainCell, -1) << unit.ownedText << " is off its hex";
    carrierOf[unit.rec.typeNumber] = carrier->rec.typeNumber;
    return true;
  });
  const std::map<uint16_t, uint16_t> expected = {{kCarrierWing, kCarrier}, {kFighter, kAirBase}, {kRocket, kLauncher}};
  EXPECT_EQ(carrierOf, expected);
  EXPECT_EQ(BoardStartingAirWings(world_), 0) << "nothing is left to board";

  const MissionRow surveillance = MissionRowOf(world_.training[static_cast<size_t>(MissionIndexOf(51))]);
  EXPECT_FLOAT_EQ(surveillance.durationDays, 5.0f);
  EXPECT_FLOAT_EQ(surveillance.strengthCost, 1.0f);
  EXPECT_EQ(world_.training[1].name, "Surveillance");
  EXPECT_FLOAT_EQ(MissionRowOf(world_.training[0]).durationDays, 0.0f) << "row 0 has no line in the file";
}

// A war capture on the sample world, with its own unit types and event definitions: the capital of
// the second region falls to the first with the structures on it, and the territory counters and
// the treasury move.
TEST_F(SampleScenario, TakingACapitalHandsItsStructuresAndTerritoryOver) {
  ASSERT_EQ(Load("Marrowsea"), kResultOk);
  world_.RelinkPlayerRegions();
  world_.SetupLoadedScenario(true);
  CRegion& taker = *world_.PlayerRegion(1);
  CRegion& loser = *world_.PlayerRegion(2);
  taker.confirmed.warSet.Add(2);
  loser.confirmed.warSet.Add(1);
  taker.confirmed.sharingFlags |= 0x80;  // its forces may enter the hexes of regions it is at war with
  const std::optional<uint32_t> capital =
      world_.map.CellIndexOf(PackHexPosition(loser.confirmed.capitalX, loser.confirmed.capitalY));
  ASSERT_TRUE(capital.has_value());
  int structures = 0;
  world_.ForEachUnitOnHex(*capital, [&](CUnitList& unit) {
    structures += IsStandingStructure(unit) ? 1 : 0;
    return true;
  });
  ASSERT_GT(structures, 0);
  const float treasury = loser.treasury;

  const int32_t taken = CaptureHex(world_, *capital, 1, true, relation_mask::kAtWar, 0, false, false);
  ASSERT_GE(taken, 1);
  EXPECT_EQ(world_.map.Cell(*capital)->LoadOwner(), 1);
  world_.ForEachUnitOnHex(*capital, [&](CUnitList& unit) {
    if (IsStandingStructure(unit)) {
      EXPECT_EQ(unit.rec.owner, 1) << unit.rec.typeNumber;
    }
    return true;
  });
  EXPECT_FLOAT_EQ(taker.territoryGained[2], static_cast<float>(taken));
  EXPECT_FLOAT_EQ(loser.territoryLost[2], static_cast<float>(taken));
  if (treasury > 0.0f) {
    EXPECT_LT(loser.treasury, treasury);
  }
}

}  // namespace scenario_content_test
