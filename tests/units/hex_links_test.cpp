#include "units/hex_links.h"

#include <gtest/gtest.h>

#include <vector>

#include "units/place_new_unit.h"
#include "world/cell_position.h"
#include "world/world.h"

namespace hex_links_test {

constexpr int kRoad = kLinkKindFirst;
constexpr int kRail = kLinkKindSecond;
constexpr int kSite = 1;   // terrain whose first value is not 0: links need no junction there
constexpr int kPlain = 2;  // terrain without a site
constexpr int kWater = 3;  // terrain flag 1

class HexLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Reset();
    world.AllocateMap(10, 10, 0);
    world.terrainTypes[kSite].values12[0] = 1;
    world.terrainTypes[kWater].terrainFlags = 1;
    world.unitTypes[kJunctionUnitType].typeFlags = unit_type_flags::kStructure;
    world.unitTypes[kJunctionUnitType].terrainRequirement = 1;  // it stands on open land
    world.unitTypes[kRoad].baseValue = 1.0f;
    for (uint32_t i = 0; i < world.map.CellCount(); ++i) world.map.Cell(i)->terrain = kSite;
  }
  uint32_t CellOf(int column, int row) { return static_cast<uint32_t>(row * 10 + column); }
  HexCell& Cell(uint32_t cell) { return *world.map.Cell(cell); }
  // Lays one step of a line in both copies, as a walk does.
  int LayStep(uint32_t from, int direction, int kind = kRoad, bool complete = true) {
    const uint32_t to = *world.map.CellIndexOf(world.map.Neighbour(CellPosition(world.map, from), direction));
    int placed = 0;
    for (bool confirmed : {false, true}) {
      placed += PlaceHexLink(world, from, confirmed, 0x01800001, 1, kind, direction, false, complete);
      placed += PlaceHexLink(world, to, confirmed, 0x01800002, 1, kind, 5 - direction, false, complete);
    }
    return placed;
  }
  // The directions of the ends present in a slot of a copy (6 for an open end).
  std::vector<int> Ends(uint32_t cell, int slot, bool confirmed = true) {
    std::vector<int> ends;
    const uint8_t nibble = Cell(cell).LoadLinkFlags(confirmed) >> (4 * slot) & 0xF;
    for (int end = 0; end < 2; ++end)
      if (nibble & (1 << end)) ends.push_back(Cell(cell).linkSlots[slot] >> (3 * end) & 7);
    return ends;
  }
  size_t UnitsOn(uint32_t cell) {
    size_t count = 0;
    world.ForEachUnitOnHex(cell, [&](CUnitList&) { return ++count, true; });
    return count;
  }
  CWorld world;
};

TEST_F(HexLinks, ALineOfThreeHexesJoinsThemEndToEnd) {
  const uint32_t p = CellOf(4, 4), q = CellOf(4, 5), r = CellOf(4, 6);  // southward: direction 4
  EXPECT_EQ(LayStep(p, 4), 4);
  EXPECT_EQ(LayStep(q, 4), 4);
  // The new link goes into slot 1 first; the middle hex joins both neighbours in one slot.
  EXPECT_EQ(Ends(p, 1), (std::vector<int>{4}));
  EXPECT_EQ(Ends(q, 1), (std::vector<int>{1, 4}));
  EXPECT_EQ(Ends(r, 1), (std::vector<int>{1}));
  for (uint32_t cell : {p, q, r}) {
    EXPECT_EQ(Cell(cell).linkSlots[1] & 0xC0, 0x80) << "first kind, in use";
    EXPECT_EQ(Cell(cell).workingLinkFlags, Cell(cell).confirmedLinkFlags);
    EXPECT_EQ(Cell(cell).linkCountdown, kLinkCountdownFull);
    EXPECT_EQ(Cell(cell).confirmedLinkFlags & 0x40, 0) << "finished, not under construction";
  }
  EXPECT_EQ(Cell(p).linkSlots[0], 0);
  // The same step again changes nothing.
  EXPECT_EQ(LayStep(p, 4), 0);
  EXPECT_EQ(Ends(q, 1), (std::vector<int>{1, 4}));
}

TEST_F(HexLinks, AThirdLinkIsRefusedAndKindsKeepTheirSlots) {
  const uint32_t hex = CellOf(3, 3);
  EXPECT_EQ(PlaceHexLink(world, hex, true, 1, 1, kRoad, 1, false, true), 1);
  EXPECT_EQ(PlaceHexLink(world, hex, true, 2, 1, kRail, 2, false, true), 1);
  EXPECT_EQ(Cell(hex).linkSlots[1], 0x80 | 6 << 3 | 1);
  EXPECT_EQ(Cell(hex).linkSlots[0], 0xC0 | 6 << 3 | 2);
  // Each kind takes its second end in its own slot; a third end of a kind has no room.
  EXPECT_EQ(PlaceHexLink(world, hex, true, 3, 1, kRail, 4, false, true), 1);
  EXPECT_EQ(Ends(hex, 0), (std::vector<int>{2, 4}));
  EXPECT_EQ(PlaceHexLink(world, hex, true, 4, 1, kRail, 5, false, true), 0);
  EXPECT_EQ(PlaceHexLink(world, hex, true, 5, 1, 21905, 5, false, true), 0) << "no such kind";
  // Check only answers without writing.
  const uint8_t before = Cell(hex).linkSlots[1];
  EXPECT_EQ(PlaceHexLink(world, hex, true, 6, 1, kRoad, 3, true, true), 1);
  EXPECT_EQ(Cell(hex).linkSlots[1], before);
}

TEST_F(HexLinks, WorkingPassShowsTheLinkAndTheConfirmedPassTakesOver) {
  const uint32_t hex = CellOf(2, 2);
  EXPECT_EQ(PlaceHexLink(world, hex, false, 1, 1, kRoad, 0, false, false), 1);
  EXPECT_EQ(Cell(hex).workingLinkFlags, 0x10 | 0x40) << "end A, under construction, in slot 1";
  EXPECT_EQ(Cell(hex).confirmedLinkFlags, 0);
  EXPECT_EQ(Cell(hex).linkCountdown, 0);
  // The confirmed pass lays the same end and copies its flags over the working ones.
  EXPECT_EQ(PlaceHexLink(world, hex, true, 1, 1, kRoad, 0, false, false), 1);
  EXPECT_EQ(Cell(hex).confirmedLinkFlags, 0x50);
  EXPECT_EQ(Cell(hex).workingLinkFlags, 0x50);
  SetHexLinkPending(world, hex, true, 1, false);
  EXPECT_EQ(Cell(hex).workingLinkFlags, 0x10);
}

TEST_F(HexLinks, ForeignHexesTakeLinksOnlyFromTheirParentRegion) {
  auto owner = std::make_unique<CRegion>();
  owner->regionNumber = 2;
  owner->parentRegion = 77;
  world.playerSlots[2] = world.SetRegionRecord(2, std::move(owner));
  auto parent = std::make_unique<CRegion>();
  parent->regionNumber = 1;
  parent->regionId = 77;
  world.playerSlots[1] = world.SetRegionRecord(1, std::move(parent));
  auto stranger = std::make_unique<CRegion>();
  stranger->regionNumber = 3;
  stranger->regionId = 78;
  world.playerSlots[3] = world.SetRegionRecord(3, std::move(stranger));
  const uint32_t hex = CellOf(5, 5);
  Cell(hex).owner = 2;
  EXPECT_EQ(PlaceHexLink(world, hex, true, 1, 3, kRoad, 1, true, true), 0);
  EXPECT_EQ(PlaceHexLink(world, hex, true, 1, 1, kRoad, 1, true, true), 1);
  EXPECT_EQ(PlaceHexLink(world, hex, true, 1, 2, kRoad, 1, true, true), 1);
  world.mapEditing = true;
  EXPECT_EQ(PlaceHexLink(world, hex, true, 1, 3, kRoad, 1, true, true), 1);
}

TEST_F(HexLinks, WaterNeedsALinkedNeighbourAndASiteBeside) {
  const uint32_t water = CellOf(5, 5);
  Cell(water).terrain = kWater;
  EXPECT_EQ(PlaceHexLink(world, water, true, 1, 1, kRoad, 1, false, true), 0);
  EXPECT_EQ(Cell(water).confirmedLinkFlags, 0);
  const uint32_t north = CellOf(5, 4);
  EXPECT_EQ(PlaceHexLink(world, north, true, 1, 1, kRoad, 4, false, true), 1);
  EXPECT_EQ(PlaceHexLink(world, water, true, 1, 1, kRail, 1, false, true), 0) << "neighbour of another kind";
  EXPECT_EQ(PlaceHexLink(world, water, true, 1, 1, kRoad, 1, false, true), 1);
}

TEST_F(HexLinks, AHexWithoutASiteGetsAJunctionOutsideTheEditor) {
  const uint32_t plain = CellOf(6, 6);
  Cell(plain).terrain = kPlain;
  Cell(plain).owner = 1;
  EXPECT_EQ(PlaceHexLink(world, plain, true, 0x01800005, 1, kRoad, 1, false, true), 1);
  ASSERT_EQ(UnitsOn(plain), 1u);
  CUnitList* junction = world.FindUnitById(0x01800005);
  ASSERT_NE(junction, nullptr);
  EXPECT_EQ(junction->rec.typeNumber, kJunctionUnitType);
  EXPECT_EQ(junction->rec.positionByte, kHexCentrePosition);
  EXPECT_EQ(junction->rec.owner, 1);
  EXPECT_FLOAT_EQ(junction->rec.strength, 1.0f);
  // A second link on the hex finds the junction standing.
  EXPECT_EQ(PlaceHexLink(world, plain, true, 0x01800006, 1, kRail, 2, false, true), 1);
  EXPECT_EQ(UnitsOn(plain), 1u);

  // The working pass makes a held-back junction; the confirmed pass takes it over, not a second one.
  const uint32_t built = CellOf(6, 2);
  Cell(built).terrain = kPlain;
  Cell(built).owner = 1;
  EXPECT_EQ(PlaceHexLink(world, built, false, 0x01800009, 1, kRoad, 1, false, false), 1);
  CUnitList* held = world.FindUnitById(0x01800009);
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->IsHeldBack());
  EXPECT_EQ(PlaceHexLink(world, built, true, 0x01800009, 1, kRoad, 1, false, false), 1);
  EXPECT_EQ(UnitsOn(built), 1u);
  EXPECT_FALSE(held->IsHeldBack());
  EXPECT_FLOAT_EQ(held->rec.strength, 0.0f) << "under construction";

  const uint32_t edited = CellOf(7, 7);
  Cell(edited).terrain = kPlain;
  world.mapEditing = true;
  EXPECT_EQ(PlaceHexLink(world, edited, true, 0x01800007, 1, kRoad, 1, false, true), 1);
  EXPECT_EQ(UnitsOn(edited), 0u);
}

TEST_F(HexLinks, AWornOutLinkOpensItsNeighboursEnds) {
  const uint32_t p = CellOf(4, 3), q = CellOf(4, 4), r = CellOf(4, 5);
  LayStep(p, 4);
  LayStep(q, 4);
  RemoveHexLink(world, q, 1);
  EXPECT_TRUE(Ends(q, 1).empty());
  EXPECT_EQ(Cell(q).confirmedLinkFlags, 0);
  EXPECT_EQ(Cell(q).linkCountdown, 0);
  // P and R had one end each, toward Q: opened, that leaves no directed end, so both are cleared.
  EXPECT_EQ(Cell(p).confirmedLinkFlags, 0);
  EXPECT_EQ(Cell(r).linkSlots[1], 0);

  // A neighbour with another directed end keeps its link with an open end toward the removed one.
  const uint32_t a = CellOf(1, 3), b = CellOf(1, 4), c = CellOf(1, 5);
  LayStep(a, 4);
  LayStep(b, 4);
  RemoveHexLink(world, c, 1);
  EXPECT_EQ(Ends(b, 1), (std::vector<int>{1, 6}));
  EXPECT_EQ(Cell(b).workingLinkFlags, Cell(b).confirmedLinkFlags);
}

TEST_F(HexLinks, DailyWearFollowsTheRateAndRemovesAWornLink) {
  // Divisor 1: 0.6667 x 10 x 240 = 1600 -> step 1601 wears a full countdown out in one day.
  const uint32_t worn = CellOf(8, 8);
  PlaceHexLink(world, worn, true, 1, 1, kRoad, 1, false, true);
  WearHexLink(world, worn, 1);
  EXPECT_EQ(Cell(worn).linkCountdown, 0);
  EXPECT_EQ(Cell(worn).confirmedLinkFlags, 0) << "worn out: removed";

  world.unitTypes[kRoad].baseValue = 1000.0f;
  struct Case {
    uint8_t coverage, occupancy, level, second;
    int step;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 3},       // 0.6667 x 2.4 = 1.6 -> 2, plus 1
      {250, 0, 0, 0, 4},     // (0.6667 + 0.6667) x 2.4 = 3.2 -> 3, plus 1
      {0, 0x80, 240, 1, 3},  // (0 + 1 + 1) / 3 x 2.4 = 1.6 -> 2: the level counts for its owner
      {0, 0x80, 240, 2, 2},  // (0 + 0 + 1) / 3 x 2.4 = 0.8 -> 1: not for another region
      {100, 0x80, 0, 1, 2},  // (0.8 + 0 + 1) / 3 x 2.4 = 1.44 -> 1
  };
  const uint32_t hex = CellOf(2, 8);
  PlaceHexLink(world, hex, true, 1, 1, kRoad, 1, false, true);
  Cell(hex).owner = 1;
  for (const Case& c : cases) {
    Cell(hex).coverage = c.coverage;
    Cell(hex).occupancy = c.occupancy;
    Cell(hex).level = c.level;
    Cell(hex).secondRegion = c.second;
    Cell(hex).StoreLinkCountdown(100);
    WearHexLink(world, hex, 1);
    EXPECT_EQ(100 - Cell(hex).linkCountdown, c.step) << int(c.coverage) << " " << int(c.occupancy);
  }
  // A kind without a base value does not wear at all.
  world.unitTypes[kRoad].baseValue = 0.0f;
  WearHexLink(world, hex, 1);
  EXPECT_EQ(Cell(hex).linkCountdown, 100 - 2);
}

TEST_F(HexLinks, ClearingAndCellsOffTheMap) {
  const uint32_t hex = CellOf(3, 3);
  PlaceHexLink(world, hex, true, 1, 1, kRoad, 1, false, true);
  PlaceHexLink(world, hex, true, 1, 1, kRail, 2, false, true);
  ClearHexLink(world, hex, 1);
  EXPECT_EQ(Cell(hex).linkSlots[1], 0);
  EXPECT_EQ(Cell(hex).linkCountdown, kLinkCountdownFull) << "slot 0 still holds a link";
  ClearHexLink(world, hex, 0);
  EXPECT_EQ(Cell(hex).linkCountdown, 0);
  EXPECT_EQ(Cell(hex).workingLinkFlags | Cell(hex).confirmedLinkFlags, 0);

  const uint32_t off = world.map.CellCount();
  EXPECT_EQ(PlaceHexLink(world, off, true, 1, 1, kRoad, 1, false, true), 0);
  SetHexLinkEnd(world, off, true, 0, 0, 1, true);
  StartHexLink(world, off, true, 0, kRoad);
  ClearHexLink(world, off, 0);
  SetHexLinkPending(world, off, true, 0, true);
  WearHexLink(world, off, 0);
  RemoveHexLink(world, off, 0);
  EXPECT_EQ(PlaceHexLink(world, hex, true, 1, 1, kRoad, 6, false, true), 0) << "no such direction";
}

}  // namespace hex_links_test
