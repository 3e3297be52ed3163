/*
 * Checks what CWorld::Reset and FreeRegions leave behind, both on a new world and on one in use.
 * Two tests call Reset once and compare sizes, counters and default values. The others fill a
 * world through Populate, then empty it again and look for remains. Populate writes to fixed
 * indexes of the world's tables, so each caller runs Reset first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/world.h"

namespace world_reset_test {

std::unique_ptr<CUnitList> MakeUnit(uint32_t id) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = id;
  unit->rec.typeNumber = 1;
  return unit;
}

// Gives a world a little of everything that a reset must free.
void Populate(CWorld& world) {
  // The map comes first because the unit and the place name below are put on its hexes 25 and 30.
  world.AllocateMap(20, 10, 0);
  auto region = std::make_unique<CRegion>();
  region->regionId = 42;
  region->status = region_status::kActiveHuman;
  world.SetRegionRecord(1, std::move(region));
  // Region id 42 and slot 1 are different numbers: the record sits in slot 1, and these two
  // entries lead from the id to that slot. The lookup of 42 after a reset must find neither.
  world.regionIdIndex[42] = 1;
  world.regionIdPresent[42] = 1;
  world.RelinkPlayerRegions();
  // The world owns the unit, while the hex chain and the schedule list below are handed the same
  // object. A reset therefore has to clear several structures that refer to one unit.
  CUnitList* unit = world.AddUnit(MakeUnit(0x01800001));
  unit->paths[0] = std::make_unique<CUnitPath>();
  world.InsertUnitOnHex(25, *unit);
  world.schedules.List(0, 1, 0)->Add(*unit);
  // The result is dropped on purpose. The lookup has to succeed once before the reset, so that a
  // pointer remembered from it would show up when the same id is looked up afterwards.
  world.FindUnitById(0x01800001);
  auto loan = std::make_unique<CLoans>();
  loan->rec.id = 7;
  world.AddLoan(std::move(loan));
  auto item = std::make_unique<CResearchList>();
  item->rec.id = 0x01000005;
  world.AddResearchItem(std::move(item));
  world.SetHexPlaceName(30, "Harbour");
  world.aiRequests.Push(1, AiRequest{});
  world.eventDefinitions[3] = std::make_unique<EventDefinition>();
  world.commandQueue.Insert(std::make_unique<CCmdQueList>(std::make_unique<CGameCommand>()));
  // The scenario's game-data tables.
  world.pictures[9].meshNames[0] = "tank.x";
  world.treaties[10].name = "Alliance";
  world.worldTreaties[11].secondText = "Charter";
  world.worldVotes[5].description = "Trade embargo";
  world.continents[2].name = "Europe";
  world.training[3].description = "Untrained";
  world.spotting[599].value = 3;
  // Split into 16-bit halves, this value is 300 and 77, and the next one is 5 and 77. The relation
  // row below starts with the same 77.
  world.regionTechs.PushBack4(0x012C004D);
  world.regionUnitDesigns.PushBack4(0x0005004D);
  const RegionRelationRow relation{77, {1, 2}, {0.5f, 0.25f, 0.125f}};
  world.regionRelations.PushBack24(&relation);
  auto action = std::make_unique<ScheduledAction>();
  action->dueTick = 100;
  world.scheduledActions.Add(std::move(action));
  world.unitCounter = 12;
  world.theatres[3].name = "Pacific";
}

// Tables that have a counter in gameState are checked on both sides, since the size of the table
// and the stored count have to agree.
TEST(WorldReset, GivesEveryTableItsDefaultCapacity) {
  CWorld world;
  world.Reset();
  EXPECT_EQ(world.unitTypes.size(), 22000u);
  EXPECT_EQ(world.gameState.unitTypeCount, 22000u);
  EXPECT_EQ(world.leaders.size(), 2400u);
  EXPECT_EQ(world.gameState.leaderCount, 2400u);
  EXPECT_EQ(world.techs.size(), 2048u);
  EXPECT_EQ(world.gameState.techCount, 2048u);
  EXPECT_EQ(world.terrainTypes.size(), 256u);
  EXPECT_EQ(world.gameState.terrainTypeCount, 256u);
  EXPECT_EQ(world.eventDefinitions.size(), 1500u);
  EXPECT_EQ(world.theatres.size(), 32u);
  EXPECT_EQ(world.theatreAreas.size(), 2048u);
  EXPECT_EQ(world.gameState.theatreAreaCount, 2048u);
  EXPECT_EQ(world.gameState.placeNameCount, 1u);
  EXPECT_EQ(world.gameState.placeNameTextUsed, 0u);
  ASSERT_NE(world.placeholderRegion, nullptr);
  // The region table owns the placeholder. Player slot 0 and placeholderRegion only point at that
  // same object, so all three must be replaced together.
  EXPECT_EQ(world.regionTable[0].get(), world.placeholderRegion);
  EXPECT_EQ(world.playerSlots[0], world.placeholderRegion);
  EXPECT_EQ(world.placeholderRegion->status, region_status::kPlaceholder);
  EXPECT_EQ(world.localRegion, nullptr);
  EXPECT_NE(world.economy, nullptr);
  EXPECT_NE(world.spareRegion, nullptr);
}

TEST(WorldReset, StartsAFreshGameStateBlock) {
  CWorld world;
  // A stale tick makes the zero expected below prove that Reset wrote the block, not merely that
  // it began empty.
  world.gameState.currentTick = 999;
  world.Reset();
  const CGameState& state = world.gameState;
  EXPECT_EQ(state.headerSize, 1504u);
  EXPECT_EQ(state.version, 302);
  EXPECT_EQ(state.currentTick, 0u);
  EXPECT_EQ(state.daysPerBatch, 1u);
  EXPECT_EQ(state.sweepRegister, 1u);
  EXPECT_GE(state.created.year, 2000);
  // The creation date differs from run to run, so both days are compared with the stamp itself and
  // not with a constant.
  EXPECT_EQ(state.startDay, state.created.dayNumber);
  EXPECT_EQ(state.currentDay, state.created.dayNumber);
}

// Tiles are 32 wide and high, 16 to a row. Type 17 is in column 17 % 16 = 1 and row 17 / 16 = 1,
// hence 32 to 64 both ways. Type 255 is in column 15 and row 15, so its left is 480 and its bottom
// 512.
TEST(WorldReset, PlacesTerrainTypesInTheAtlas) {
  CWorld world;
  world.Reset();
  const TerrainType& terrain = world.terrainTypes[17];
  EXPECT_EQ(terrain.atlasLeft, 32);
  EXPECT_EQ(terrain.atlasTop, 32);
  EXPECT_EQ(terrain.atlasRight, 64);
  EXPECT_EQ(terrain.atlasBottom, 64);
  EXPECT_EQ(world.terrainTypes[255].atlasLeft, 480);
  EXPECT_EQ(world.terrainTypes[255].atlasBottom, 512);
}

// Reset is left out here: these header values must already be there after the constructor.
TEST(WorldReset, ConstructionStampsTheMapHeaderDefaults) {
  CWorld world;
  EXPECT_EQ(world.header.headerSize, 336u);
  EXPECT_EQ(world.header.word4, 768u);
  EXPECT_EQ(world.header.cellRecordSize, 16u);
  EXPECT_EQ(world.header.cellEntrySize, 4u);
  EXPECT_EQ(world.header.word16, 19792272u);
}

// The second Reset in a row meets a world that is already empty, and must cope with that as well
// as with the full one.
TEST(WorldReset, EmptiesAPopulatedWorldAndCanRunTwice) {
  CWorld world;
  world.Reset();
  Populate(world);
  world.Reset();
  world.Reset();
  EXPECT_EQ(world.UnitCount(), 0u);
  EXPECT_EQ(world.FindUnitById(0x01800001), nullptr);
  EXPECT_EQ(world.FindLoanById(7), nullptr);
  EXPECT_EQ(world.FindResearchItemById(0x01000005), nullptr);
  EXPECT_EQ(world.FindRegionById(42), nullptr);
  EXPECT_EQ(world.PlayerRegion(1), nullptr);
  EXPECT_EQ(world.map.CellCount(), 0u);
  EXPECT_EQ(world.aiRequests.TakeAll(1), nullptr);
  EXPECT_EQ(world.eventDefinitions[3], nullptr);
  EXPECT_EQ(world.commandQueue.Count(), 0);  // nothing queued before a load runs after it
  EXPECT_EQ(world.gameState.placeNameCount, 1u);
  EXPECT_EQ(world.placeholderRegion->status, region_status::kPlaceholder);
  // The tables are back at their capacity, with nothing of the last game in them.
  ASSERT_EQ(world.pictures.size(), 1024u);
  EXPECT_EQ(world.pictures[9].meshNames[0], "");
  // The size is asserted before the entry is read, so a table that came back too short ends the
  // test instead of being indexed past its end.
  ASSERT_EQ(world.treaties.size(), 128u);
  EXPECT_EQ(world.treaties[10].name, "");
  ASSERT_EQ(world.worldTreaties.size(), 128u);
  EXPECT_EQ(world.worldTreaties[11].secondText, "");
  ASSERT_EQ(world.worldVotes.size(), 128u);
  EXPECT_EQ(world.worldVotes[5].description, "");
  EXPECT_EQ(world.continents[2].name, "");
  EXPECT_EQ(world.training[3].description, "");
  EXPECT_EQ(world.spotting[599].value, 0);
  EXPECT_EQ(world.regionTechs.count, 0u);
  EXPECT_EQ(world.regionUnitDesigns.count, 0u);
  EXPECT_EQ(world.regionRelations.count, 0u);
  // Only the rows go. The element size has to survive the reset for further 24-byte rows to be
  // added.
  EXPECT_EQ(world.regionRelations.elementSize, 24);
  EXPECT_EQ(world.scheduledActions.Count(), 0u);
  EXPECT_EQ(world.unitCounter, 0u);
  EXPECT_EQ(world.theatres[3].name, "");
}

// Unlike Reset, FreeRegions leaves these tables with no entries at all, so Populate could not run
// again before another Reset.
TEST(WorldReset, FreeingTheRegionsReleasesTheScenarioTables) {
  CWorld world;
  world.Reset();
  Populate(world);
  world.FreeRegions();
  EXPECT_TRUE(world.treaties.empty());
  EXPECT_TRUE(world.worldTreaties.empty());
  EXPECT_TRUE(world.worldVotes.empty());
  EXPECT_TRUE(world.eventDefinitions.empty());
  EXPECT_TRUE(world.records608.empty());
  EXPECT_EQ(world.regionTechs.data, nullptr);
  EXPECT_EQ(world.scheduledActions.Count(), 0u);
  EXPECT_EQ(world.UnitCount(), 0u);
  world.FreeRegions();  // frees nothing twice
}

// There are no expectations: the test passes by finishing. Each round ends by destroying a world
// that is still populated, and the second world is built after the first is gone.
TEST(WorldReset, WorldsCanBeBuiltOneAfterAnother) {
  for (int round = 0; round < 2; ++round) {
    auto world = std::make_unique<CWorld>();
    world->Reset();
    Populate(*world);
    world->Reset();
    Populate(*world);
  }
}

}  // namespace world_reset_test
