/*
 * Checks the chains of units that a world keeps for its map cells: their order, the occupancy and
 * flag bits that linking leaves on a cell, and the calls that look up a structure on a hex. Each
 * test starts from a reset world, adds units to it, links them into cells by index and reads the
 * chain back in visiting order. Adding a unit to the world does not put it on a hex, so each chain
 * holds only what a test inserts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/world.h"

namespace unit_chains_test {

class UnitChains : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Reset();
    // Ten by ten cells take the indices 0 to 99, which makes 100 the first index out of range.
    world.AllocateMap(10, 10, 0);
  }
  // The world takes over ownership, so the returned reference is good only while the unit stays in
  // the world. Ids may repeat; the chain order depends on that case.
  CUnitList& Unit(uint32_t id, uint8_t category = 0) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.typeNumber = 1;
    unit->rec.category = category;
    unit->type = &world.unitTypes[1];
    return *world.AddUnit(std::move(unit));
  }
  // The flag and position must be set before the caller inserts the unit: the structure flag
  // decides which occupancy bit the insertion sets.
  CUnitList& Structure(uint32_t id, uint8_t position) {
    CUnitList& unit = Unit(id);
    unit.rec.flags |= unit_flags::kStructure;
    unit.rec.positionByte = position;
    return unit;
  }
  std::vector<CUnitList*> Chain(uint32_t cell) {
    std::vector<CUnitList*> units;
    // Returning true keeps the walk going, so the whole chain is collected in order.
    world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      units.push_back(&unit);
      return true;
    });
    return units;
  }
  // The pointer is dereferenced unchecked, so pass only cells that are on the map.
  HexCell& Cell(uint32_t cell) { return *world.map.Cell(cell); }
  CWorld world;
};

TEST_F(UnitChains, KeepAscendingIdsWithANewEqualIdFirst) {
  CUnitList& five = Unit(5);
  CUnitList& three = Unit(3);
  CUnitList& nine = Unit(9);
  CUnitList& otherThree = Unit(3);
  for (CUnitList* unit : {&five, &three, &nine, &otherThree}) EXPECT_TRUE(world.InsertUnitOnHex(42, *unit));
  // The chain grows as 5, then 3 5, then 3 5 9; the second 3 goes in front of the first one.
  EXPECT_EQ(Chain(42), (std::vector<CUnitList*>{&otherThree, &three, &five, &nine}));
  // Inserting a unit already in the chain leaves the chain as it is.
  EXPECT_TRUE(world.InsertUnitOnHex(42, nine));
  // Here the unit stands behind another with the same id, so finding it takes a look past the
  // first place where id 3 would fit.
  EXPECT_TRUE(world.InsertUnitOnHex(42, three));
  EXPECT_EQ(Chain(42), (std::vector<CUnitList*>{&otherThree, &three, &five, &nine}));
}

TEST_F(UnitChains, SetTheOccupancyAndCityBits) {
  world.unitTypes[2].typeFlags2 = unit_type_flags2::kCity;
  CUnitList& infantry = Unit(1, 0);
  CUnitList& ship = Unit(2, 2);
  CUnitList& town = Structure(3, kHexCentrePosition);
  // The record's typeNumber stays 1, so the city bit expected below has to come from the type
  // pointer.
  town.type = &world.unitTypes[2];
  CUnitList& heldBack = Unit(4, 3);
  heldBack.rec.flags |= unit_flags::kHeldBack;
  for (CUnitList* unit : {&infantry, &ship, &town, &heldBack}) world.InsertUnitOnHex(7, *unit);
  // Category 0 gives 0x01 and category 2 gives 0x04. The town gives 0x10 as a structure, whatever
  // its category. The held-back unit would give 0x08 but adds no bit, although it is linked like
  // the others.
  EXPECT_EQ(Cell(7).LoadOccupancy(), 0x01 | 0x04 | 0x10);
  EXPECT_EQ(Cell(7).LoadCellFlags(), hex_cell_flags::kCity);
  EXPECT_EQ(Chain(7).size(), 4u);
}

// Bits 0-4 say that units stand on the hex; a category above 4 shares bit 4 with category 4 and
// the structures and never reaches bits 5-7, which mean other things.
TEST_F(UnitChains, ACategoryAbove4SetsBit4Only) {
  uint32_t cell = 10;
  for (int category : {4, 5, 6, 7, 8, 31, 37, 255}) {
    SCOPED_TRACE(category);
    // Bit 5 is set beforehand to show that insertion adds to the occupancy and does not overwrite
    // it. Each category gets its own cell, so one result cannot hide another.
    Cell(cell).SetOccupancyBits(0x20);
    world.InsertUnitOnHex(cell, Unit(static_cast<uint32_t>(category), static_cast<uint8_t>(category)));
    EXPECT_EQ(Cell(cell).LoadOccupancy(), 0x20 | hex_occupancy::kStructure);
    ++cell;
  }
}

TEST_F(UnitChains, TheMapEditorLeavesOccupancyAlone) {
  world.mapEditing = true;
  world.InsertUnitOnHex(7, Unit(1, 1));
  EXPECT_EQ(Cell(7).LoadOccupancy(), 0);
  EXPECT_EQ(Chain(7).size(), 1u);
}

TEST_F(UnitChains, RemovingTheLastUnitClearsOnlyTheCategoryBits) {
  CUnitList& unit = Unit(1, 1);
  // Category 1 turns 0xE0 into 0xE2, and emptying the chain must bring back exactly 0xE0.
  Cell(7).SetOccupancyBits(0xE0);
  world.InsertUnitOnHex(7, unit);
  EXPECT_EQ(world.RemoveUnitFromHex(7, unit), 1u);
  EXPECT_EQ(Cell(7).LoadOccupancy(), 0xE0);
  EXPECT_TRUE(Chain(7).empty());
  EXPECT_EQ(world.RemoveUnitFromHex(7, unit), 0u);  // empty chain
}

TEST_F(UnitChains, RemovingFromAMixedChainKeepsTheBits) {
  CUnitList& first = Unit(1, 0);
  CUnitList& second = Unit(2, 1);
  CUnitList& third = Unit(3, 0);
  for (CUnitList* unit : {&first, &second, &third}) world.InsertUnitOnHex(7, *unit);
  EXPECT_EQ(world.RemoveUnitFromHex(7, second), 1u);
  EXPECT_EQ(Chain(7), (std::vector<CUnitList*>{&first, &third}));
  // The second unit was the only one of category 1, yet its bit 0x02 stays: the category bits are
  // cleared only when the chain becomes empty.
  EXPECT_EQ(Cell(7).LoadOccupancy(), 0x03);
  EXPECT_EQ(second.nextOnHex.load(), nullptr);
}

TEST_F(UnitChains, AUnitOfAnotherChainIsNeitherRemovedNorCut) {
  CUnitList& a = Unit(1);
  CUnitList& b = Unit(2);
  CUnitList& stranger = Unit(3);
  world.InsertUnitOnHex(7, a);
  world.InsertUnitOnHex(8, stranger);
  world.InsertUnitOnHex(8, b);  // b sorts before stranger: stranger's neighbour is b's link
  // b has a successor, but in the chain of cell 8. Removal must find the unit in the chain of the
  // given cell and not trust its link alone.
  EXPECT_EQ(world.RemoveUnitFromHex(7, b), 0u);
  EXPECT_EQ(Chain(8), (std::vector<CUnitList*>{&b, &stranger}));
  // A unit may stand in one chain only.
  EXPECT_FALSE(world.InsertUnitOnHex(7, b));
  EXPECT_EQ(Chain(7), (std::vector<CUnitList*>{&a}));
}

TEST_F(UnitChains, OutOfRangeCellsAreRefused) {
  CUnitList& unit = Unit(1);
  EXPECT_FALSE(world.InsertUnitOnHex(100, unit));
  EXPECT_EQ(world.RemoveUnitFromHex(100, unit), 0u);
  EXPECT_EQ(world.AddHexUnitCounter(100, 0, 1), 0u);
  EXPECT_FALSE(world.SetHexUnitByte(100, true, 1, kHexCentrePosition));
  // The refused insertion leaves the unit marked as standing in no chain.
  EXPECT_EQ(unit.chainCell, -1);
}

TEST_F(UnitChains, CountersOfTheCentreStructureStayWithinAByte) {
  CUnitList& side = Structure(1, 2);
  CUnitList& centre = Structure(2, kHexCentrePosition);
  world.InsertUnitOnHex(9, side);
  world.InsertUnitOnHex(9, centre);
  centre.rec.counters[1] = 250;
  // 250 + 10 is held at 255, and further down 3 - 5 is held at 0. A result of 0 can therefore mean
  // either an emptied counter or a refused call.
  EXPECT_EQ(world.AddHexUnitCounter(9, 1, 10), 255u);
  EXPECT_EQ(centre.rec.counters[1], 255);
  centre.rec.counters[2] = 3;
  EXPECT_EQ(world.AddHexUnitCounter(9, 2, -5), 0u);
  EXPECT_EQ(centre.rec.counters[2], 0);
  EXPECT_EQ(world.AddHexUnitCounter(9, 4, 1), 0u);  // no counter 4
  EXPECT_EQ(side.rec.counters[1], 0);
  // A dead centre structure no longer counts. The living side structure does not take its place,
  // so the result is 0 and not 254.
  centre.rec.flags |= unit_flags::kDead;
  EXPECT_EQ(world.AddHexUnitCounter(9, 1, -1), 0u);
}

TEST_F(UnitChains, HexUnitByteGoesToTheChosenOrderBlock) {
  CUnitList& structure = Structure(1, 3);
  world.InsertUnitOnHex(9, structure);
  EXPECT_TRUE(world.SetHexUnitByte(9, false, 77, 3));
  EXPECT_EQ(structure.rec.workingOrders.word[3], 77u);
  EXPECT_EQ(structure.rec.confirmedOrders.word[3], 0u);
  structure.rec.flags |= unit_flags::kHeldBack;
  // Being held back blocks the write when the flag argument is true, while the working orders
  // still accept one. The last call fails because no structure stands at position 4.
  EXPECT_FALSE(world.SetHexUnitByte(9, true, 78, 3));
  EXPECT_TRUE(world.SetHexUnitByte(9, false, 79, 3));
  EXPECT_FALSE(world.SetHexUnitByte(9, false, 80, 4));
}

TEST_F(UnitChains, RemovingAUnitFromTheWorldUnlinksIt) {
  CUnitList& a = Unit(1);
  CUnitList& b = Unit(2);
  world.InsertUnitOnHex(7, a);
  world.InsertUnitOnHex(7, b);
  world.RemoveUnit(&a);
  EXPECT_EQ(Chain(7), (std::vector<CUnitList*>{&b}));
  EXPECT_EQ(world.UnitCount(), 1u);
}

}  // namespace unit_chains_test
