// Setting up a scenario read from its data files: player slots, hex owners, units on their hexes,
// and the log lines of the data errors it repairs; a resumed set-up leaves the regions as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "data/data_reader.h"
#include "data/game_options.h"
#include "data/schema_section_reader.h"
#include "sim/simulation_sections.h"
#include "support/world_units.h"
#include "world/simulation_tables.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace scenario_setup_test {

constexpr uint16_t kInfantry = 5;
constexpr uint16_t kUnnamedType = 6;

// Two regions (ids 102 and 101, listed out of order), the world economy, and order-of-battle lines
// with three planted faults: a region without "gdpc", units of unknown types, a unit without a base.
const char kScenario[] =
    "&&WMDATA\r\ngdpcbase 800\r\n"
    "&&CVP 102\r\nregionname \"Borrowen\"\r\ntechlevel 35\r\nrefpopulation 1\r\n"
    "&&CVP 101\r\nregionname \"Aldmark\"\r\ngdpc 1000\r\ntechlevel 40\r\nrefpopulation 2\r\n"
    "capitalx 3\r\ncapitaly 3\r\n"
    "&&REGIONINCL\r\n102\r\n101\r\n"
    "&&OOB 101\r\n"
    "5, 4, 4, , 0, 0, 0, \"Guards\", 0, 0, 0, 0, 0, 0, 0, 2\r\n"
    "5, 0, 0, , 0, 0, 0, \"Reserve\", 0, 0, 0, 0, 0, 0, 0, 1\r\n"
    "6, 4, 5, , 0, 0, 0, \"Phantom\", 0, 0, 0, 0, 0, 0, 0, 1\r\n"
    "30000, 4, 6, , 0, 0, 0, \"Stray\", 0, 0, 0, 0, 0, 0, 0, 1\r\n"
    "&&OOB 102\r\n"
    "5, 0, 0, , 0, 0, 0, \"Lost\", 0, 0, 0, 0, 0, 0, 0, 1\r\n"
    "5, 6, 6, , 0, 0, 0, \"Border\", 0, 0, 0, 0, 0, 0, 0, -1\r\n";

class ScenarioSetupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Reset();
    world.AllocateMap(10, 8, 0);
    world.setupLog = &log;
    UnitType& infantry = world.unitTypes[kInfantry];
    infantry.name = "Infantry";
    infantry.strength = 10;
    world.unitTypes[kUnnamedType].strength = 10;  // a record without a name
    // Owners in the scenario's id form: the occupancy byte holds the hundreds.
    SetCellId(4, 4, 101);
    SetCellId(6, 6, 102);
    SetCellId(1, 1, 25555);  // beyond every region id
    RegisterSimulationSections(sections, {&world, &tables});
    Read(kScenario);
    world.RelinkPlayerRegions();
  }

  void Read(const std::string& text) {
    CDataReader reader;
    reader.OpenText(text);
    reader.sections = &sections;
    ReadDataFileSections(reader, 0);
  }

  void SetCellId(int column, int row, uint32_t id) {
    HexCell& cell = *world.map.CellAt(PackHexPosition(column, row));
    cell.owner = static_cast<uint8_t>(id % 100);
    cell.occupancy = static_cast<uint8_t>(id / 100);
  }

  const HexCell& CellAt(int column, int row) { return *world.map.CellAt(PackHexPosition(column, row)); }

  std::vector<std::string> NamesOnHex(int column, int row) {
    std::vector<std::string> names;
    world.ForEachUnitOnHex(*world.map.CellIndexOf(PackHexPosition(column, row)), [&](CUnitList& unit) {
      names.push_back(unit.ownedText);
      return true;
    });
    return names;
  }

  CUnitList* UnitNamed(const std::string& name) {
    for (CUnitList* unit : UnitsOf(world))
      if (unit->ownedText == name) return unit;
    return nullptr;
  }

  CWorld world;
  SimulationTables tables;
  SectionRegistry sections;
  CollectingSetupLog log;
};

TEST_F(ScenarioSetupFixture, ANewGameGivesSlotsOwnersAndPlacesAndReportsEachFault) {
  const size_t linesAtLoad = log.lines.size();  // the line with a negative count
  EXPECT_EQ(linesAtLoad, 1u);
  world.SetupLoadedScenario(true);

  // Player slots in ascending id order.
  ASSERT_NE(world.PlayerRegion(1), nullptr);
  EXPECT_EQ(world.PlayerRegion(1)->regionId, 101);
  EXPECT_EQ(world.PlayerRegion(2)->regionId, 102);
  EXPECT_EQ(world.PlayerRegion(2)->regionNumber, 2);

  // Hex owners as slots; an id beyond the ids counts as the highest, which no region has.
  EXPECT_EQ(CellAt(4, 4).owner, 1);
  EXPECT_EQ(CellAt(6, 6).owner, 2);
  EXPECT_EQ(CellAt(1, 1).owner, 0);

  // Units: "Guards" and its copy (which does not take the name) on their hex in id order, the unit
  // without a position at its region's capital, the faulty ones dead and on no hex.
  EXPECT_EQ(NamesOnHex(4, 4), (std::vector<std::string>{"Guards", ""}));
  EXPECT_EQ(NamesOnHex(3, 3), (std::vector<std::string>{"Reserve"}));
  for (const char* dead : {"Phantom", "Stray", "Lost"}) {
    SCOPED_TRACE(dead);
    CUnitList* unit = UnitNamed(dead);
    ASSERT_NE(unit, nullptr);
    EXPECT_FALSE(unit->IsLive());
    EXPECT_EQ(unit->chainCell, -1);
  }
  EXPECT_EQ(UnitNamed("Border"), nullptr);  // a negative count makes no unit
  EXPECT_EQ(UnitNamed("Guards")->rec.owner, 1);
  EXPECT_EQ(UnitNamed("Lost")->rec.owner, 2);

  const std::vector<std::string> expected = {
      "Unit line (type #5 at X:006 Y:006) has no count above 0: no unit made\n",
      "Region (Borrowen / 102) has no gdp/c entry!\n",
      "Hex owner id 25555 is beyond the region ids: taken as 12899\n",
      "Unit (Phantom) has bad Units/Equipment Entry (#6)\n",
      "Unit (Stray) has bad Units/Equipment Entry (#30000)\n",
      "Unit (Lost) has No Base in Region Borrowen!\n",
  };
  for (const std::string& line : expected)
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), line), log.lines.end()) << line;
  const CRegion& borrowen = *world.PlayerRegion(2);
  EXPECT_FLOAT_EQ(borrowen.gdpc, 800.0f);  // "gdpcbase"
  EXPECT_FLOAT_EQ(borrowen.refPopulation, 1e6f);
  EXPECT_FLOAT_EQ(borrowen.gdp, 800.0f * 1e6f);
}

TEST_F(ScenarioSetupFixture, ANewGameLaysDownKnowledgeParentsGrantsAndStartingRelations) {
  world.gameState.techCount = 8;
  TechRecord* techs = world.techs.data();
  techs[3].levelByte = 22;  // at most Aldmark's tech level 40 less 15: known from the start
  techs[3].techFlags = 0x2;
  techs[3].prerequisites[0] = 4;
  techs[4].levelByte = 90;  // known as a prerequisite; its own prerequisite loops back to 3
  techs[4].prerequisites[0] = 3;
  techs[6].levelByte = 30;
  techs[6].techFlags = 0x2;
  world.PlayerRegion(2)->parentRegion = 101;  // Borrowen depends on Aldmark
  world.PlayerRegion(1)->parentRegion = 555;  // no region has this id
  Read("&&REGIONTECHS 102\r\n5\r\n&&CVPREL 101\r\n102, -1, 0.5, 0.25, -3\r\n");
  world.SetupLoadedScenario(true);

  CRegion& aldmark = *world.PlayerRegion(1);
  CRegion& borrowen = *world.PlayerRegion(2);
  EXPECT_TRUE(techs[3].knownBy.Has(1));
  EXPECT_TRUE(techs[4].knownBy.Has(1));
  EXPECT_FALSE(techs[6].knownBy.Has(1));
  EXPECT_TRUE(techs[5].knownBy.Has(2));   // the scenario's grant
  EXPECT_FALSE(techs[3].knownBy.Has(2));  // Borrowen's level 35 is too low

  EXPECT_EQ(aldmark.parentRegion, 0);
  EXPECT_EQ(borrowen.govType, 6);
  EXPECT_TRUE(aldmark.dependencySet.Has(2));
  for (const RegionState* state : {&borrowen.working, &borrowen.confirmed}) EXPECT_TRUE(state->treatySets[90].Has(1));
  EXPECT_TRUE(aldmark.working.treatySets[90].Has(2));

  // The starting relation: the deltas, tension kept at 0, and war both ways in both copies.
  EXPECT_FLOAT_EQ(aldmark.opinion[2], 0.5f);
  EXPECT_FLOAT_EQ(aldmark.regard[2], 0.25f);
  EXPECT_FLOAT_EQ(aldmark.tension[2], 0.0f);
  for (bool confirmed : {false, true}) {
    EXPECT_TRUE(aldmark.State(confirmed).warSet.Has(2));
    EXPECT_TRUE(borrowen.State(confirmed).warSet.Has(1));
  }
}

// The technology count counts the table's records from 0, so its last technology (count - 1) is
// known from the start like any other; one at the count lies outside the table.
TEST_F(ScenarioSetupFixture, TheTablesLastTechnologyIsKnownFromTheStart) {
  world.gameState.techCount = 8;
  for (const size_t id : {7u, 8u}) {
    world.techs[id].levelByte = 10;
    world.techs[id].techFlags = 0x2;
  }
  world.SetupLoadedScenario(true);
  EXPECT_TRUE(world.techs[7].knownBy.Has(1));
  EXPECT_TRUE(world.techs[7].knownBy.Has(2));
  EXPECT_FALSE(world.techs[8].knownBy.Has(1));
}

TEST_F(ScenarioSetupFixture, ANewGamesMilitaryMoraleStartsAtItsMilitaryApprovalAndKeepsItOverTheFirstNight) {
  Read("&&CVP 101\r\nmilapproval 0.7\r\n");
  world.SetupLoadedScenario(true);
  CRegion& aldmark = *world.PlayerRegion(1);
  CRegion& borrowen = *world.PlayerRegion(2);
  EXPECT_FLOAT_EQ(aldmark.militaryMorale, 0.7f);
  EXPECT_FLOAT_EQ(borrowen.militaryMorale, 0.5f);  // the approval's default
  aldmark.CommitDay(world);                        // publishes the morale as the approval
  EXPECT_FLOAT_EQ(aldmark.milApproval, 0.7f);
}

TEST_F(ScenarioSetupFixture, AResumedSetUpChangesNoStoredRegionValue) {
  world.SetupLoadedScenario(true);
  // The live-unit counters are recounted, not added to, by every set-up.
  ASSERT_GT(world.PlayerRegion(1)->unitCountersA[0], 0);
  std::vector<std::array<uint8_t, kRegionImageSize>> before(3);
  for (int slot = 0; slot <= 2; ++slot) world.PlayerRegion(slot)->StoreImage(before[slot]);
  log.lines.clear();
  world.SetupLoadedScenario(false);
  for (int slot = 0; slot <= 2; ++slot) {
    std::array<uint8_t, kRegionImageSize> after;
    world.PlayerRegion(slot)->StoreImage(after);
    EXPECT_TRUE(before[slot] == after) << "slot " << slot;
  }
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(ScenarioSetupFixture, ALinkToAUnitThatWasNotSavedIsDroppedAndReported) {
  world.SetupLoadedScenario(true);
  CUnitList* carried = UnitNamed("Reserve");
  CUnitList* other = UnitNamed("Guards");
  carried->rec.carrier = 0xDEAD;  // names no unit
  carried->rec.stackNext = other->rec.storedIdentity;
  carried->rec.targetUnit = other->rec.storedIdentity;  // a link that resolves stays
  log.lines.clear();
  world.SetupLoadedScenario(false);
  EXPECT_EQ(carried->rec.carrier, 0u);
  EXPECT_EQ(carried->rec.stackNext, 0u);
  EXPECT_EQ(carried->rec.targetUnit, other->rec.storedIdentity);
  EXPECT_EQ(carried->rec.confirmedOrders.word[15] & 1u, 1u);
  EXPECT_EQ(carried->rec.workingOrders.word[15] & 1u, 1u);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Unit (Reserve) has lost its carrier\n"});
}

TEST_F(ScenarioSetupFixture, AnAreaByteBeyondItsTheatreIsReportedAndTakenAsArea0) {
  world.SetupLoadedScenario(true);
  HexCell& cell = *world.map.CellAt(PackHexPosition(4, 4));
  cell.theatre = 2;
  cell.theatreArea = 200;
  log.lines.clear();
  world.SetupLoadedScenario(false);
  EXPECT_EQ(cell.theatreArea, 0);
  EXPECT_EQ(world.theatreAreas[2 * kAreasPerTheatre].regionFlags[1] & kAreaHeldFlag, kAreaHeldFlag);
  // Slot 1 is the local slot: its count is this machine's own, never the stored area's.
  EXPECT_EQ(world.localHexView.areaHexCount[2 * kAreasPerTheatre], 1u);
  EXPECT_EQ(world.theatreAreas[2 * kAreasPerTheatre].localHexCount, 0u);
  EXPECT_EQ(log.lines, std::vector<std::string>{"Hex (X:004 Y:004) names area 200 beyond the 64 areas of a theatre\n"});
}

TEST_F(ScenarioSetupFixture, MachinesPlayingDifferentRegionsSetUpEqualWorlds) {
  const auto seenHexes = [this] {
    const std::vector<uint32_t>& counts = world.localHexView.areaHexCount;
    return std::accumulate(counts.begin(), counts.end(), 0u);
  };
  const auto placeInTheatre2 = [this] {
    for (const uint32_t position : {PackHexPosition(4, 4), PackHexPosition(6, 6)})
      world.map.CellAt(position)->theatre = 2;
  };
  placeInTheatre2();
  // The areas are counted as a game resumes, after the new game's set-up.
  world.gameState.localSlot = 1;
  world.SetupLoadedScenario(true);
  world.SetupLoadedScenario(false);
  const WorldDigest first = BuildWorldDigest(world);
  const std::vector<TheatreAreaRecord> firstAreas = world.theatreAreas;
  EXPECT_EQ(seenHexes(), 1u);  // each of the two regions holds one hex
  SetUp();
  placeInTheatre2();
  world.gameState.localSlot = 2;
  world.SetupLoadedScenario(true);
  world.SetupLoadedScenario(false);
  EXPECT_EQ(seenHexes(), 1u);
  EXPECT_EQ(FirstDifference(first, BuildWorldDigest(world)), "");
  ASSERT_EQ(world.theatreAreas.size(), firstAreas.size());
  EXPECT_EQ(std::memcmp(world.theatreAreas.data(), firstAreas.data(), firstAreas.size() * sizeof(TheatreAreaRecord)),
            0);
}

TEST_F(ScenarioSetupFixture, APlayersOwnOptionsChangeNoUnitFlagAtSetUp) {
  world.SetupLoadedScenario(true);
  CUnitList* guards = UnitNamed("Guards");
  constexpr uint32_t kOrderFlags = 0xA1C0;
  guards->rec.moveFlags |= kOrderFlags;
  // Options word 0 is each player's own; bit 0x400000 once decided whether set-up kept these bits.
  uint32_t& playerWord = Options().flagWords[0];
  const uint32_t saved = playerWord;
  std::vector<uint32_t> flags;
  for (const uint32_t word : {saved | 0x400000u, saved & ~0x400000u}) {
    playerWord = word;
    world.SetupLoadedScenario(false);
    flags.push_back(guards->rec.moveFlags);
  }
  playerWord = saved;
  EXPECT_EQ(flags[0], flags[1]);
  EXPECT_EQ(flags[1] & kOrderFlags, kOrderFlags) << "a resumed game keeps its units' order flags";
}

TEST_F(ScenarioSetupFixture, SetUpLocksTheCheatsAgainAndEndsTheGameChangingSwitches) {
  const uint32_t saved = Options().flagWordAfter;
  world.sessionSettings.optionFlags |= session_options::kCheatsAllowed;
  Options().flagWordAfter = 0xFF;
  world.SetupLoadedScenario(true);
  const uint32_t after = Options().flagWordAfter;
  Options().flagWordAfter = saved;
  EXPECT_EQ(world.sessionSettings.optionFlags & session_options::kCheatsAllowed, 0u);
  EXPECT_EQ(after, 0xE1u) << "0x20, 0x40 and 0x80 last until toggled";
}

TEST_F(ScenarioSetupFixture, TheMapEditorRemovesUnitsOfBadTypes) {
  world.mapEditing = true;
  world.SetupLoadedScenario(true);
  EXPECT_EQ(UnitNamed("Phantom"), nullptr);
  EXPECT_EQ(UnitNamed("Stray"), nullptr);
  EXPECT_NE(UnitNamed("Guards"), nullptr);
}

}  // namespace scenario_setup_test
