#include "world/hex_unit_queries.h"

#include <gtest/gtest.h>

#include <memory>

#include "units/hex_links.h"
#include "units/place_new_unit.h"
#include "world/cell_position.h"
#include "world/world.h"

namespace hex_unit_queries_test {

constexpr int kInfantry = 5;  // category 0
constexpr int kFort = 6;      // structure type

class HexUnitQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Reset();
    world.AllocateMap(8, 8, 0);
    for (int number = 1; number <= 4; ++number) {
      auto region = std::make_unique<CRegion>();
      region->status = region_status::kActiveComputer;
      region->regionNumber = static_cast<uint8_t>(number);
      world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
    }
    world.unitTypes[kInfantry].statWords[2] = 1;
    world.unitTypes[kInfantry].supplyCapacity = 1.0f;
    world.unitTypes[kInfantry].supplyNeed = 1.0f;  // the supply one element needs
    world.unitTypes[kFort].typeFlags = unit_type_flags::kStructure;
    // Region 1 views; 2 is allied with it, 3 at war, 4 neutral.
    State(1).alliedSet.Add(2);
    State(1).warSet.Add(3);
  }
  RegionState& State(int number) { return world.playerSlots[number]->confirmed; }
  CUnitList& Unit(uint32_t id, int owner, uint32_t cell, uint8_t category = 0, int type = kInfantry,
                  uint32_t flags = 0) {
    auto made = std::make_unique<CUnitList>();
    made->rec.flags = flags;
    made->rec.id = id;
    made->rec.owner = static_cast<uint8_t>(owner);
    made->rec.typeNumber = static_cast<uint16_t>(type);
    made->rec.category = category;
    made->rec.strength = 1.0f;
    made->rec.stocks[1] = 1.0f;
    const uint32_t position = CellPosition(world.map, cell);
    made->rec.column = static_cast<int16_t>(HexColumn(position));
    made->rec.row = static_cast<int16_t>(HexRow(position));
    made->type = &world.unitTypes[type];
    CUnitList* unit = world.AddUnit(std::move(made));
    world.InsertUnitOnHex(cell, *unit);
    return *unit;
  }
  CWorld world;
};

TEST_F(HexUnitQueries, CountsByRelationAndFiltersByQuery) {
  const uint32_t cell = 20;
  Unit(1, 1, cell);
  Unit(2, 2, cell);
  Unit(3, 3, cell, 1);
  Unit(4, 4, cell);
  Unit(5, 3, cell).rec.flags |= unit_flags::kDead;
  Unit(6, 3, cell).rec.confirmedOrders.word[15] |= 1;  // in reserve
  Unit(7, 1, cell, 0, kFort).rec.flags |= unit_flags::kStructure;
  struct Case {
    const char* what;
    HexUnitQuery query;
    int32_t expected;
  };
  const Case cases[] = {
      {"everything", {}, 4},
      {"category 0", {.category = 0}, 3},
      {"category 2 has no bit", {.category = 2}, 0},
      {"at war", {.viewer = 1, .relationMask = relation_mask::kAtWar}, 1},
      {"self and allies", {.viewer = 1, .relationMask = relation_mask::kSelf | relation_mask::kAllied}, 2},
      {"no viewer, masked", {.relationMask = relation_mask::kAtWar}, 0},
      {"type value 2", {.typeValueIndex = 2}, 4},
      {"type value 3", {.typeValueIndex = 3}, 0},
      {"type value out of range", {.typeValueIndex = 40}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindHexUnits(world, cell, c.query), c.expected) << c.what;
    EXPECT_EQ(AnyHexUnits(world, cell, c.query), c.expected > 0) << c.what << ", any";
  }

  HexUnitCounts counts;
  counts.fill(9);
  EXPECT_EQ(FindHexUnits(world, cell, {.category = 2, .viewer = 1}, &counts), 4) << "a table counts every category";
  HexUnitCounts expected{};
  expected[0 * 4 + 0] = 1;
  expected[1 * 4 + 0] = 1;
  expected[3 * 4 + 1] = 1;
  expected[2 * 4 + 0] = 1;
  EXPECT_EQ(counts, expected);
  // Without a viewer the table stays empty, and still the category filters nothing.
  EXPECT_EQ(FindHexUnits(world, cell, {.category = 0}, &counts), 4);
  EXPECT_EQ(counts, HexUnitCounts{});
  EXPECT_EQ(FindHexUnits(world, world.map.CellCount(), {}, &counts), 0);
}

// The search for a viewer's enemies passes over a hex whose chain holds none of their units
// without walking it (an enemy's structures never count: its city does not make the units standing
// in it walk the chain); what it answers must not change: an enemy that arrives or a unit that
// changes hands in place is found, one that leaves is not. The summary holds exactly the owners
// whose units stand there: a region whose last unit left, or whose unit changed hands in place, is
// forgotten, one with a unit left is kept, and an emptied chain forgets every owner. Region 33
// shares region 1's bit of the owners' summary, so the chain is walked and still finds no enemy.
TEST_F(HexUnitQueries, TheEnemySearchAnswersAsTheChainStandsWhateverItsOwnersSummary) {
  const uint32_t cell = 40;
  const HexUnitQuery enemies{.viewer = 1, .relationMask = relation_mask::kAtWar};
  Unit(1, 1, cell);
  Unit(2, 2, cell);
  CUnitList& neutral = Unit(3, 4, cell);
  CUnitList& fort = Unit(6, 3, cell, 0, kFort, unit_flags::kStructure);
  EXPECT_EQ(FindHexUnits(world, cell, enemies), 0) << "own, allied and neutral units, an enemy's structure";
  EXPECT_EQ(world.map.ChainOwners(cell) & HexMap::ChainOwnerBit(3), 0u);
  State(1).warSet.Add(33);
  EXPECT_EQ(FindHexUnits(world, cell, enemies), 0) << "an enemy sharing the viewer's bit, not on the hex";
  const uint32_t friends = HexMap::ChainOwnerBit(1) | HexMap::ChainOwnerBit(2);
  CUnitList& enemy = Unit(4, 3, cell);
  CUnitList& second = Unit(7, 3, cell);
  EXPECT_EQ(FindHexUnits(world, cell, enemies), 2) << "enemies arrive";
  world.RemoveUnitFromHex(cell, second);
  EXPECT_EQ(FindHexUnits(world, cell, enemies), 1) << "one enemy left, one stays";
  world.RemoveUnitFromHex(cell, enemy);
  EXPECT_EQ(FindHexUnits(world, cell, enemies), 0) << "the enemy left";
  EXPECT_EQ(world.map.ChainOwners(cell), friends | HexMap::ChainOwnerBit(4)) << "the enemy's bit went with it";
  StoreUnitField(neutral.rec.owner, static_cast<uint8_t>(3));
  world.NoteNewOwnerOnHex(neutral);
  EXPECT_EQ(FindHexUnits(world, cell, enemies), 1) << "a unit on the hex went over to the enemy";
  EXPECT_EQ(world.map.ChainOwners(cell), friends | HexMap::ChainOwnerBit(3)) << "its former owner is forgotten";

  for (CUnitList* unit : {world.UnitByIdentity(1), world.UnitByIdentity(2), &neutral, &fort})
    world.RemoveUnitFromHex(cell, *unit);
  EXPECT_EQ(world.map.ChainOwners(cell), 0u);
  Unit(5, 1, cell);
  EXPECT_EQ(world.map.ChainOwners(cell), HexMap::ChainOwnerBit(1));
}

TEST_F(HexUnitQueries, FogHidesUnseenUnitsAndCombatReadinessNeedsSupply) {
  const uint32_t cell = 30;
  CUnitList& seen = Unit(1, 3, cell);
  CUnitList& unseen = Unit(2, 3, cell);
  seen.rec.spotted.Add(1);
  world.sessionSettings.optionFlags |= session_options::kFogOfWar;
  const HexUnitQuery visible{.viewer = 1, .visibility = true};
  EXPECT_EQ(FindHexUnits(world, cell, visible), 1);
  State(1).sharingSet30.Add(2);  // region 2 shares its sight with the viewer...
  unseen.rec.spotted.Add(2);     // ...and has spotted the unit
  EXPECT_EQ(FindHexUnits(world, cell, visible), 2);

  unseen.rec.stocks[1] = 0.5f;  // short of supply on a foreign hex
  EXPECT_EQ(FindHexUnits(world, cell, {.combatReady = true}), 1);
  world.map.Cell(cell)->owner = 3;  // its own region's hex
  EXPECT_EQ(FindHexUnits(world, cell, {.combatReady = true}), 2);
}

TEST_F(HexUnitQueries, NeedsResupplyTellsWhoCanFight) {
  CUnitList& unit = Unit(1, 2, 40);
  struct Case {
    const char* what;
    uint8_t category;
    uint32_t typeFlags, flags, word13, word11;
    float stock;
    bool ready;
  };
  const Case cases[] = {
      {"supplied land unit", 0, 0, 0, 0, 0, 1.0f, true},
      {"ship", 2, 0, 0, 0, 0, 1.0f, true},
      {"air unit", 1, 0, 0, 0, 0, 1.0f, false},
      {"type that never fights", 0, 0x80000000, 0, 0, 0, 1.0f, false},
      {"barred", 0, 0, 0x40000, 0, 0, 1.0f, false},
      {"stood down", 0, 0, 0, 0x4000, 0, 1.0f, false},
      {"stood down, lifted", 0, 0, 0, 0x4000, 0x10000, 1.0f, true},
      {"just enough supply", 0, 0, 0, 0, 0, 0.99f, true},
      {"short of supply abroad", 0, 0, 0, 0, 0, 0.9f, false},
  };
  for (const Case& c : cases) {
    unit.rec.category = c.category;
    world.unitTypes[kInfantry].typeFlags = c.typeFlags;
    unit.rec.flags = c.flags;
    unit.rec.confirmedOrders.word[13] = c.word13;
    unit.rec.confirmedOrders.word[11] = c.word11;
    unit.rec.stocks[1] = c.stock;
    EXPECT_EQ(unit.NeedsResupply(world), c.ready) << c.what;
  }
  // A type whose attack ratings are all 0 cannot fight, whatever else holds.
  unit.rec.category = 0;
  unit.rec.flags = 0;
  unit.rec.confirmedOrders.word[13] = 0;
  unit.rec.stocks[1] = 1.0f;
  world.unitTypes[kInfantry].typeFlags = 0;
  EXPECT_TRUE(unit.NeedsResupply(world));
  world.unitTypes[kInfantry].statWords[2] = 0;
  EXPECT_FALSE(unit.NeedsResupply(world));
  world.unitTypes[kInfantry].levelWords[2] = 3;  // the twelfth rating
  EXPECT_TRUE(unit.NeedsResupply(world));
}

// Fighting asks the same supply question as taking ground: the supply stock against the type's need.
// A unit stocked as a new unit of its type is (its supply stock holding more than one element
// needs, its first stock less) fights abroad.
TEST_F(HexUnitQueries, AUnitAtTheStocksOfANewUnitOfItsTypeCanFightAbroad) {
  UnitType& type = world.unitTypes[kInfantry];
  type.supplyNeed = 0.2f;
  type.supplyCapacity = 0.5f;
  CUnitList& unit = Unit(1, 2, 40);
  unit.rec.strength = 10.0f;
  unit.rec.stocks[0] = 2.0f;
  unit.rec.stocks[1] = 5.0f;
  EXPECT_TRUE(unit.NeedsResupply(world));
  unit.rec.stocks[1] = 1.9f;
  EXPECT_FALSE(unit.NeedsResupply(world));
}

TEST_F(HexUnitQueries, ThePassageTestMakesTrespassersHostile) {
  const uint32_t cell = 12, reference = 13;
  world.map.Cell(reference)->owner = 1;
  Unit(1, 4, cell);  // neutral, no right to pass into region 1's hex
  Unit(2, 2, cell);  // allied, allowed in by region 2's policy
  State(2).sharingFlags = 0x20;
  State(2).sharingSet13.Add(1);
  const HexUnitQuery hostile{.viewer = 1, .relationMask = relation_mask::kAtWar, .referenceCell = reference};
  HexUnitCounts counts;
  EXPECT_EQ(FindHexUnits(world, cell, hostile, &counts), 1);
  EXPECT_EQ(counts[3 * 4 + 0], 1u);
  EXPECT_EQ(counts[1 * 4 + 0], 1u);
  // Without the reference cell the neutral unit is not at war with the viewer.
  EXPECT_EQ(FindHexUnits(world, cell, {.viewer = 1, .relationMask = relation_mask::kAtWar}), 0);
}

TEST_F(HexUnitQueries, ClearingACentreTakesItsSidesAndItsLinks) {
  const uint32_t cell = 27;
  world.unitTypes[kJunctionUnitType].typeFlags = unit_type_flags::kStructure;
  world.unitTypes[kJunctionUnitType].terrainRequirement = 1;  // it stands on open land
  world.map.Cell(cell)->owner = 1;
  ASSERT_EQ(PlaceHexLink(world, cell, true, 0x01800001, 1, kLinkKindFirst, 1, false, true), 1);
  CUnitList* centre = world.FindUnitById(0x01800001);
  ASSERT_NE(centre, nullptr);
  CUnitList& side = Unit(2, 1, cell, 0, kFort);
  side.rec.flags |= unit_flags::kStructure;
  side.rec.positionByte = 3;
  CUnitList& infantry = Unit(3, 1, cell);
  world.unitTypes[kInfantry].typeFlags = 1u << 27;
  world.map.Cell(cell)->SetCellFlagBits(0x38);

  centre->ClearAtHex(world);
  EXPECT_FALSE(centre->IsLive());
  EXPECT_FALSE(side.IsLive());
  EXPECT_TRUE(infantry.IsLive());
  EXPECT_EQ(world.map.Cell(cell)->confirmedLinkFlags, 0) << "the link hung on the junction";
  EXPECT_EQ(world.map.Cell(cell)->LoadCellFlags() & 0x38, 0x10) << "recounted from the infantry";
}

}  // namespace hex_unit_queries_test
