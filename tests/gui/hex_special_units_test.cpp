// The hex structure and decoration fix-up on an 8 by 8 fixture map: facings, missing centres,
// junctions at finished links and decoration variants, and a second run that changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "gui/hex_special_units.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace hex_special_units_test {

// Builds a small world by hand, runs UpdateHexSpecialUnits on it and reads the outcome back from
// the unit records and the map cells. The fixture's constructor fills the region, terrain and unit
// type tables; Structure then places units whose type pointers lead into those tables. Centres and
// Variant read a cell after the update, while facings are read through the pointers Structure
// returned. The main test runs the update twice on one world, and the second run must find nothing
// left to do.
constexpr int kWidth = 8;
constexpr int kManpowerType = 600;
constexpr int kPlainType = 601;
constexpr int kCityType = 602;
constexpr float kUpright = std::numbers::pi_v<float> / 2.0f;
// In 32 bits 15 x id leaves 2399141663; with the 13 added in the facing check that is 156 modulo
// 360, where 64-bit arithmetic would give 148.
constexpr uint32_t kCityCentreId = 0x80FFFFF1;  // 15 x id wraps past 2^32

uint32_t Cell(int column, int row) { return static_cast<uint32_t>(row * kWidth + column); }

class HexSpecialUnitsTest : public ::testing::Test {
 protected:
  HexSpecialUnitsTest() {
    world.Reset();
    world.AllocateMap(kWidth, kWidth, 0);
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = 1;
    // The world takes ownership of the region and slot 1 keeps the pointer it returns; the cells
    // and the structures name the same owner, 1.
    world.playerSlots[1] = world.SetRegionRecord(1, std::move(region));
    world.gameState.highestSlot = 1;
    for (HexCell& hex : world.map.Cells()) {
      hex.owner = 1;
      hex.terrain = 1;
    }
    world.terrainTypes[1].groupBytes[1][4] = 7;  // decoration slot 4 only
    world.terrainTypes[2].groupBytes[1][4] = 7;
    world.terrainTypes[2].groupBytes[4][15] = 1;  // and the slot drawn under buildings
    world.unitTypes[kManpowerType].typeFlags2 = unit_type_flags2::kManpowerType;
    world.unitTypes[kCityType].typeFlags2 = unit_type_flags2::kCity;
    for (int type : {21003, 21006, 21902})
      world.unitTypes[static_cast<size_t>(type)].typeFlags = unit_type_flags::kStructure;
  }
  // The unit goes to the world first, which takes ownership, and is entered on the hex through the
  // returned pointer, because the local unique_ptr is empty after the move.
  CUnitList* Structure(uint32_t id, int type, uint32_t cell, uint8_t position) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.typeNumber = static_cast<uint16_t>(type);
    unit->type = &world.unitTypes[static_cast<size_t>(type)];
    unit->rec.owner = 1;
    unit->rec.flags = unit_flags::kStructure;
    unit->rec.positionByte = position;
    unit->rec.column = static_cast<int16_t>(cell % kWidth);
    unit->rec.row = static_cast<int16_t>(cell / kWidth);
    CUnitList* added = world.AddUnit(std::move(unit));
    world.InsertUnitOnHex(cell, *added);
    return added;
  }
  // The live centre structures of a cell, by type.
  std::vector<int> Centres(uint32_t cell) {
    // Collects every match instead of stopping at the first, so comparing with a one-element
    // vector also fails on a duplicate centre.
    std::vector<int> types;
    world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      if (unit.IsLive() && unit.rec.positionByte == kHexCentrePosition) types.push_back(unit.rec.typeNumber);
      return true;
    });
    return types;
  }
  // Only the low four bits hold the variant: the slot value 0xB1 stored on the link hexes reads as
  // 1, and 9 reads as 9.
  int Variant(uint32_t cell) { return world.map.Cell(cell)->LoadLinkSlot(0) & 0xF; }

  CWorld world;
};

TEST_F(HexSpecialUnitsTest, FixesStructuresLinksAndDecorationOnceAndForAll) {
  const uint32_t manpowerHex = Cell(2, 1);
  const uint32_t plainHex = Cell(4, 1);
  const uint32_t cityHex = Cell(1, 3);
  const uint32_t linkHex = Cell(5, 3);
  const uint32_t cityLinkHex = Cell(6, 5);
  CUnitList* side = Structure(10, kManpowerType, manpowerHex, 0);
  world.map.Cell(manpowerHex)->terrain = 2;  // variant 4 were it not built on
  Structure(11, kPlainType, plainHex, 3);
  CUnitList* cityCentre = Structure(kCityCentreId, kCityType, cityHex, kHexCentrePosition);
  CUnitList* citySide = Structure(12, kPlainType, cityHex, 2);
  for (uint32_t cell : {linkHex, cityLinkHex}) {
    HexCell& hex = *world.map.Cell(cell);
    hex.StoreLinkSlot(0, static_cast<uint8_t>(0x80 | (6 << 3) | 1));
    hex.StoreLinkFlags(true, hex_link_bits::kEndAPresent);
    hex.StoreLinkCountdown(240);
  }
  // Differs from linkHex only in its position and this flag, so the flag accounts for the junction
  // expected on one and not on the other.
  world.map.Cell(cityLinkHex)->SetCellFlagBits(hex_cell_flags::kCity);
  world.map.Cell(Cell(7, 0))->StoreLinkSlot(0, 9);  // a variant already chosen

  UpdateHexSpecialUnits(world, 2);

  EXPECT_EQ(Centres(manpowerHex), std::vector<int>{21006});
  EXPECT_EQ(Centres(plainHex), std::vector<int>{21003});
  EXPECT_EQ(Centres(cityHex), std::vector<int>{kCityType});
  EXPECT_EQ(Centres(linkHex), std::vector<int>{21902});
  EXPECT_TRUE(Centres(cityLinkHex).empty());
  EXPECT_EQ(side->rec.facing, kUpright);
  EXPECT_EQ(citySide->rec.facing, kUpright);
  const uint32_t degrees = (3u + 10u * 1u + 15u * kCityCentreId) % 360u;
  EXPECT_FLOAT_EQ(cityCentre->rec.facing, static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f);
  // Guards the chosen id: if both widths gave the same angle, the facing check could not tell
  // 32-bit from 64-bit arithmetic.
  EXPECT_NE(degrees, static_cast<uint32_t>((3ull + 10ull + 15ull * kCityCentreId) % 360ull)) << "the id wraps";

  // Variants: the index gives a start d; slots 5, 2, 4, 1, 3 are tried from 5, only slot 4 exists.
  struct Case {
    uint32_t cell;
    int variant;
  };
  for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 4}, Case{6, 4}, Case{Cell(7, 0), 9}, Case{manpowerHex, 0},
                       Case{linkHex, 1}})
    EXPECT_EQ(Variant(c.cell), c.variant) << "cell " << c.cell;

  const size_t units = world.UnitCount();
  // The hash is taken after the first run, so it covers the centres just added; the unit count
  // alone would miss a changed facing or variant.
  const uint64_t before = BuildWorldDigest(world).Hash();
  UpdateHexSpecialUnits(world, 2);
  EXPECT_EQ(world.UnitCount(), units);
  EXPECT_EQ(BuildWorldDigest(world).Hash(), before);
}

TEST_F(HexSpecialUnitsTest, AnEmptyMapIsLeftAlone) {
  // The fixture adds no units itself, so a count of zero afterwards shows that the update created
  // none without a map.
  world.FreeMap();
  UpdateHexSpecialUnits(world, 0);
  EXPECT_EQ(world.UnitCount(), 0u);
}

}  // namespace hex_special_units_test
