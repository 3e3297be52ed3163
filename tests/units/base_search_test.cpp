// The base search: straight distance against the flood, a crowded base, an allied base, none.
#include "units/base_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/unit_type.h"
#include "world/world.h"

namespace base_search_test {

uint32_t Hex(int column, int row) { return PackHexPosition(column, row); }

class BaseSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AllocateMap(10, 6, 0);
    world.terrainTypes.assign(2, TerrainType{});
    world.terrainTypes[0].values12[0] = 10;  // terrain 1 is impassable
    for (int number = 1; number <= 2; ++number) {
      auto region = std::make_unique<CRegion>();
      region->status = region_status::kActiveComputer;
      region->regionNumber = static_cast<uint8_t>(number);
      world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
    }
    world.gameState.highestSlot = 2;
    world.PlayerRegion(1)->confirmed.sharingFlags = 0x140;  // unowned land and unknown regions open
    unit = &Add(1, Hex(1, 2), false);
    unit->type = &type;
  }
  CUnitList& Add(int owner, uint32_t hex, bool base) {
    auto made = std::make_unique<CUnitList>();
    made->rec.id = next++;
    made->rec.typeNumber = 1;
    made->rec.owner = static_cast<uint8_t>(owner);
    made->rec.column = static_cast<int16_t>(HexColumn(hex));
    made->rec.row = static_cast<int16_t>(HexRow(hex));
    if (base) {
      made->rec.flags |= unit_flags::kStructure;
      made->type = &baseType;
    }
    CUnitList* added = world.AddUnit(std::move(made));
    world.InsertUnitOnHex(*world.map.CellIndexOf(hex), *added);
    return *added;
  }
  CWorld world;
  UnitType type{};
  UnitType baseType{};
  CUnitList* unit = nullptr;
  uint32_t next = 1;
};

TEST_F(BaseSearchTest, TheFloodSkipsABaseBehindAWallThatIsNearestInAStraightLine) {
  Add(1, Hex(1, 0), true);                    // 2 hexes away, reachable
  CUnitList& near = Add(1, Hex(2, 2), true);  // 1 hex away, but walled in on impassable ground
  for (int direction = 0; direction < 6; ++direction)
    if (const uint32_t ring = world.map.Neighbour(Hex(2, 2), direction))
      world.map.CellAt(ring)->terrain = (ring == unit->Position()) ? 0 : 1;
  world.map.CellAt(Hex(2, 2))->terrain = 1;
  EXPECT_EQ(FindBaseHex(world, *unit, {unit->Position()}), near.Position());
  BaseSearch flood{unit->Position()};
  flood.flood = true;
  EXPECT_EQ(FindBaseHex(world, *unit, flood), Hex(1, 0));
}

TEST_F(BaseSearchTest, ACrowdedBaseAnAlliedBaseAndNone) {
  EXPECT_EQ(FindBaseHex(world, *unit, {unit->Position()}), 0u);
  EXPECT_NE(unit->rec.moveFlags & move_flags::kNoBase, 0u);

  const CUnitList& allied = Add(2, Hex(8, 4), true);
  EXPECT_EQ(FindBaseHex(world, *unit, {unit->Position()}), 0u);  // without the allies flag
  BaseSearch withAllies{unit->Position()};
  withAllies.allies = true;
  EXPECT_EQ(FindBaseHex(world, *unit, withAllies), allied.Position());
  EXPECT_EQ(unit->rec.moveFlags & move_flags::kNoBase, 0u);

  const CUnitList& own = Add(1, Hex(4, 2), true);
  for (int i = 0; i < 6; ++i) Add(1, Hex(4, 2), false);
  EXPECT_EQ(FindBaseHex(world, *unit, {unit->Position()}), own.Position());  // 6 units: room
  Add(1, Hex(4, 2), false);
  EXPECT_EQ(FindBaseHex(world, *unit, withAllies), allied.Position());  // 7: full, the ally's instead
}

// A structure's record keeps the branch of no unit: the branch a base serves comes from its type, so a
// ship finds a harbour and a soldier does not.
TEST_F(BaseSearchTest, TheBranchABaseServesComesFromItsType) {
  UnitType harbourType{};
  harbourType.typeFlags2 = 0x8;
  CUnitList& harbour = Add(1, Hex(6, 2), true);
  harbour.type = &harbourType;
  ASSERT_EQ(harbour.rec.branch, 0);
  EXPECT_EQ(FindBaseHex(world, *unit, {unit->Position()}), 0u);
  unit->rec.branch = 2;
  EXPECT_EQ(FindBaseHex(world, *unit, {unit->Position()}), harbour.Position());
}

}  // namespace base_search_test
