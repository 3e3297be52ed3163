// The base hex of a unit category: the stored one while a suitable facility of the region stands on
// it, else the suitable facility nearest to the capital, else (category 0) the capital.
#include <gtest/gtest.h>

#include "command_world.h"
#include "world/cell_position.h"
#include "world/hex_distance.h"

namespace region_base_hex_test {

constexpr int kRegion = 1;
constexpr int kArmyBase = 40;
constexpr int kAirBase = 41;
constexpr int kNavalBase = 42;

uint32_t Cell(int column, int row) { return static_cast<uint32_t>(row * 8 + column); }

class RegionBaseHex : public ::testing::Test {
 protected:
  RegionBaseHex() {
    BuildCommandWorld(world, 2);
    for (HexCell& hex : world.map.Cells()) hex.owner = kRegion;
    for (int type : {kArmyBase, kAirBase, kNavalBase}) {
      world.unitTypes[type].typeFlags = unit_type_flags::kStructure;
      world.unitTypes[type].typeFlags2 = unit_type_flags2::kManpowerType;
    }
    world.unitTypes[kAirBase].typeFlags |= 0x100;
    world.unitTypes[kNavalBase].typeFlags2 |= 0x8;
    Region().confirmed.capitalX = 1;
    Region().confirmed.capitalY = 1;
  }
  CRegion& Region() { return *world.PlayerRegion(kRegion); }
  CUnitList* Facility(uint32_t id, int type, uint32_t cell, bool listed = true) {
    CUnitList* unit = AddCommandUnit(world, id, kRegion, cell, 0);
    unit->rec.typeNumber = static_cast<uint16_t>(type);
    unit->type = &world.unitTypes[type];
    unit->rec.column = static_cast<int16_t>(cell % 8);
    unit->rec.row = static_cast<int16_t>(cell / 8);
    if (listed) world.schedules.List(0, kRegion, 4)->Add(*unit);
    return unit;
  }
  uint32_t Position(uint32_t cell) { return CellPosition(world.map, cell); }
  CWorld world;
};

TEST_F(RegionBaseHex, TheStoredHexServesWhileAFacilityOfItsKindStandsOnIt) {
  const uint32_t stored = Cell(6, 6);
  Region().confirmed.baseHexes[0] = Position(stored);
  Facility(1, kArmyBase, stored, false);
  Facility(2, kArmyBase, Cell(2, 1));
  EXPECT_EQ(Region().FindBaseHex(world, 0), Position(stored));

  // Lost to another region, the stored hex gives way to the facility nearest to the capital; the
  // stored value stays as it is (the search only reads).
  world.map.Cell(stored)->owner = 2;
  EXPECT_EQ(Region().FindBaseHex(world, 0), Position(Cell(2, 1)));
  EXPECT_EQ(Region().confirmed.baseHexes[0], Position(stored));
}

TEST_F(RegionBaseHex, TheNearestSuitableFacilityOfTheCategoryServes) {
  Facility(1, kAirBase, Cell(7, 7));
  Facility(2, kAirBase, Cell(3, 2));
  Facility(3, kAirBase, Cell(1, 2))->rec.flags |= unit_flags::kHeldBack;
  Facility(4, kAirBase, Cell(2, 1))->rec.flags |= unit_flags::kDead;
  Facility(5, kAirBase, Cell(1, 3))->rec.flags |= unit_flags::kCarried;
  Facility(6, kAirBase, Cell(0, 1))->rec.flags |= 0x20;  // in transit
  Facility(7, kArmyBase, Cell(1, 0));                    // another kind
  Facility(8, kNavalBase, Cell(6, 6));
  EXPECT_EQ(Region().FindBaseHex(world, 1), Position(Cell(3, 2)));
  EXPECT_EQ(Region().FindBaseHex(world, 2), Position(Cell(6, 6)));
  EXPECT_EQ(Region().FindBaseHex(world, 0), Position(Cell(1, 0)));

  // A type restricted to some peoples (byte 161) or without the manpower flag bases nothing.
  world.unitTypes[kNavalBase].hexKindByte = 2;
  EXPECT_EQ(Region().FindBaseHex(world, 2), kNoPosition);
  world.unitTypes[kArmyBase].typeFlags2 = 0;
  EXPECT_EQ(Region().FindBaseHex(world, 0), Position(Cell(1, 1))) << "category 0 falls back to the capital";
  EXPECT_EQ(Region().FindBaseHex(world, 3), kNoPosition);
  EXPECT_EQ(Region().FindBaseHex(world, -1), kNoPosition);
}

TEST(HexStepDistance, CountsNeighbourStepsTheShortWayRound) {
  HexMap map;
  map.Allocate(10, 10, 0);
  const uint32_t centre = PackHexPosition(4, 4);
  for (uint32_t from : {centre, PackHexPosition(5, 4)}) {
    for (int direction = 0; direction < 6; ++direction) {
      const uint32_t next = map.Neighbour(from, direction);
      EXPECT_EQ(HexStepDistance(map, from, next), 1u) << direction;
      EXPECT_EQ(HexStepDistance(map, next, from), 1u) << direction;
      EXPECT_EQ(HexStepDistance(map, from, map.Neighbour(next, direction)), 2u) << direction;
    }
  }
  EXPECT_EQ(HexStepDistance(map, PackHexPosition(1, 4), PackHexPosition(9, 4)), 8u);
  EXPECT_EQ(HexStepDistance(map, centre, kNoPosition), UINT32_MAX);
  HexMap round;
  round.Allocate(10, 10, 2);  // columns wrap
  EXPECT_EQ(HexStepDistance(round, PackHexPosition(1, 4), PackHexPosition(9, 4)), 2u);
}

}  // namespace region_base_hex_test
