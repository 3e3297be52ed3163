// Hex and step costs on a small map: terrain, the amphibious rule, a facility at the hex centre, the
// hex feature, finished links (roads and railways) leading out and in, air and ship groups, the
// ships' rule and the crossing check between owners.
#include "units/hex_move_cost.h"

#include <gtest/gtest.h>

#include <memory>

#include "units/hex_geometry.h"
#include "units/hex_links.h"
#include "world/hex_route_search.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace hex_move_cost_test {

// The numbers index TerrainType::values12, which holds what a group pays on that terrain.
constexpr int kLand = 0, kAir = 12;
constexpr uint8_t kPlain = 0, kWall = 1, kWater = 2;
constexpr int kFacilityType = 21100;
constexpr int kRight = 5;  // from an even column, direction 5 is the neighbour at the same row

uint32_t Hex(int column, int row) { return PackHexPosition(column, row); }

// A small world whose constructor sets up every cost the tests rely on. It is kept apart from the
// gtest fixture so that a test can also build further independent worlds as plain locals.
struct CostWorld {
  CostWorld() {
    world.map.Allocate(8, 6, 0);
    world.terrainTypes.assign(3, TerrainType{});
    // Any entry left at zero closes the terrain to that group, so plain admits the two land groups
    // and aircraft but no ships, and the wall admits aircraft alone.
    for (const int group : {kLand, kAir, kLandSupplyGroup}) world.terrainTypes[kPlain].values12[group] = 10;
    world.terrainTypes[kWall].values12[kAir] = 10;
    world.terrainTypes[kWater].terrainFlags = 1;
    world.terrainTypes[kWater].values12[kNavalGroup] = 6;
    world.terrainTypes[kWater].values12[kAmphibiousGroup] = 25;
    world.terrainTypes[kWater].values12[kAir] = 10;
    // The table must be sized before any facility is built, since Facility() keeps a pointer into
    // it and growing it later could move the elements. It also has to reach past index 21100.
    world.unitTypes.resize(22000);
    world.unitTypes[kFeatureType].moveCosts[0] = 5;
    world.unitTypes[kLinkKindFirst].moveCosts[0] = 3;
    world.unitTypes[kLinkKindSecond].moveCosts[0] = 1;
    // Entry 0 is what the land group pays and entry 1 what ships pay, which is why a facility
    // opens plain ground to ships at a cost of 2.
    world.unitTypes[kFacilityType].moveCosts[0] = 4;
    world.unitTypes[kFacilityType].moveCosts[1] = 2;
  }
  HexCell& Cell(uint32_t hex) { return *world.map.CellAt(hex); }
  // A finished link in slot 0 of the hex with its two ends toward `a` and `b`.
  void Link(uint32_t hex, int a, int b, bool second = false) {
    HexCell& cell = Cell(hex);
    // Each end takes three bits: ends 5 and 6 give 5 | 48 = 53, plus the in-use bit. An end of 6
    // lies outside the directions 0 to 5, so the tests use it for a link that leads out one way
    // only.
    cell.linkSlots[0] =
        static_cast<uint8_t>(hex_link_bits::kInUse | (second ? hex_link_bits::kSecondKind : 0) | a | b << 3);
    cell.confirmedLinkFlags = hex_link_bits::kEndsPresent;
    cell.linkCountdown = kLinkCountdownFull;
  }
  // The hex must lie on the map, because its cell index is dereferenced unchecked.
  CUnitList& Facility(uint32_t hex) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.typeNumber = kFacilityType;
    unit->rec.id = 1;
    unit->rec.flags = unit_flags::kStructure;
    unit->rec.positionByte = kHexCentrePosition;
    unit->type = &world.unitTypes[kFacilityType];
    // The world takes ownership here, so the unit is reached through the returned reference from
    // now on; the local pointer is empty after the move.
    CUnitList& facility = *world.AddUnit(std::move(unit));
    EXPECT_TRUE(world.InsertUnitOnHex(*world.map.CellIndexOf(hex), facility));
    return facility;
  }
  uint32_t Step(uint32_t hex, int direction, int group = kLand, bool amphibious = false) {
    return HexStepCost(world, hex, direction, StepRules{.group = group, .amphibious = amphibious});
  }
  CWorld world;
};

class CostMap : public ::testing::Test, public CostWorld {};

TEST_F(CostMap, TerrainAndTheAmphibiousRule) {
  Cell(Hex(3, 2)).terrain = kWater;
  Cell(Hex(5, 2)).terrain = kWall;
  EXPECT_EQ(HexMoveCost(world, Hex(2, 2), kLand, false), 10u);
  EXPECT_EQ(HexMoveCost(world, Hex(3, 2), kLand, false), 0u);
  // The 25 comes from the water's entry for the amphibious group, as its entry for the land group
  // is zero.
  EXPECT_EQ(HexMoveCost(world, Hex(3, 2), kLand, true), 25u) << "amphibious beside passable land";
  EXPECT_EQ(Step(Hex(2, 2), kRight), 0u) << "into water";
  EXPECT_EQ(Step(Hex(2, 2), kRight, kLand, true), 10u);
  EXPECT_EQ(Step(Hex(3, 2), kRight, kLand, true), 25u) << "out of water: what leaving it costs";
  EXPECT_EQ(Step(Hex(4, 2), kRight), 0u) << "into the wall";
  EXPECT_EQ(Step(Hex(4, 2), kRight, kAir), 10u);
  EXPECT_EQ(Step(Hex(7, 2), kRight), 0u) << "off the map";
}

TEST_F(CostMap, WhatIsBuiltOnAHexLowersItsCostAndOpensItsTerrain) {
  const uint32_t hex = Hex(2, 2);
  const struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers and get the world of
    // their own case as an argument.
    void (*build)(CostWorld&, uint32_t);
    uint32_t land, air, ships;  // HexMoveCost by group
    uint32_t stepRight, stepUp;
  } cases[] = {
      {"nothing", [](CostWorld&, uint32_t) {}, 10, 10, 0, 10, 10},
      {"a road leading right", [](CostWorld& m, uint32_t h) { m.Link(h, kRight, 6); }, 3, 10, 0, 3, 10},
      {"a railway leading right", [](CostWorld& m, uint32_t h) { m.Link(h, kRight, 1, true); }, 1, 10, 0, 1, 1},
      {"a road under construction",
       [](CostWorld& m, uint32_t h) {
         m.Link(h, kRight, 6);
         // The bit is added to the flags Link() set, so the ends stay present and the construction
         // bit alone accounts for the return to the terrain cost of 10.
         m.Cell(h).confirmedLinkFlags |= hex_link_bits::kUnderConstruction;
       },
       10, 10, 0, 10, 10},
      {"a worn-out road",
       [](CostWorld& m, uint32_t h) {
         m.Link(h, kRight, 6);
         m.Cell(h).linkCountdown = 0;
       },
       10, 10, 0, 10, 10},
      {"the feature", [](CostWorld& m, uint32_t h) { m.Cell(h).cellFlags = hex_cell_flags::kFeature; }, 5, 10, 0, 5, 5},
      {"a facility", [](CostWorld& m, uint32_t h) { m.Facility(h); }, 4, 10, 2, 4, 4},
      {"a held facility",
       [](CostWorld& m, uint32_t h) {
         m.Facility(h).rec.confirmedOrders.word[order_word::kMask] = order_word12::kHold;
       },
       10, 10, 0, 10, 10},
      {"a facility in reserve",
       [](CostWorld& m, uint32_t h) {
         m.Facility(h).rec.confirmedOrders.word[order_word::kDeployment] = order_word15::kReserve;
       },
       10, 10, 0, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case keeps what one case built from lowering the costs of the next.
    CostWorld fresh;
    c.build(fresh, hex);
    EXPECT_EQ(HexMoveCost(fresh.world, hex, kLand, false), c.land);
    EXPECT_EQ(HexMoveCost(fresh.world, hex, kAir, false), c.air);
    EXPECT_EQ(HexMoveCost(fresh.world, hex, kNavalGroup, false), c.ships);
    EXPECT_EQ(fresh.Step(hex, kRight), c.stepRight);
    // Direction 1 shows whether a cost depends on the way out: the road has no end there and the
    // step stays at 10, while the railway's second end, the feature and the facility all lower it.
    EXPECT_EQ(fresh.Step(hex, 1), c.stepUp);
  }
}

TEST_F(CostMap, AWallIsEnteredOnlyWhereARoadLeadsInOrSomethingIsBuilt) {
  const uint32_t wall = Hex(3, 2);
  Cell(wall).terrain = kWall;
  EXPECT_EQ(Step(Hex(2, 2), kRight), 0u);
  // Opposite directions add up to 5, so 5 - kRight is direction 0, the way back to the even column
  // on the left.
  Link(wall, 5 - kRight, 6);  // leads back toward (2, 2)
  EXPECT_EQ(Step(Hex(2, 2), kRight), 10u) << "the step costs what leaving (2, 2) costs";
  EXPECT_EQ(Step(Hex(3, 1), 4), 0u) << "not from above: the road leads in from the left only";
  EXPECT_EQ(Step(wall, 5 - kRight), 3u) << "leaving the wall along its road";
  EXPECT_EQ(Step(wall, 1), kFreeHexStepCost) << "leaving the wall where no road goes";
  // Replacing the whole cell also removes the road, so the feature alone opens the wall. The step
  // still costs the 10 of the plain being left, not the feature's 5.
  Cell(wall) = HexCell{.terrain = kWall, .cellFlags = hex_cell_flags::kFeature};
  EXPECT_EQ(Step(Hex(3, 1), 4), 10u) << "the feature lets the group across";
}

TEST_F(CostMap, TheShipsRuleAndTheCrossingCheck) {
  Cell(Hex(3, 2)).terrain = kWater;
  const StepRules ships{.group = kNavalGroup, .navalMode = true};
  // Plain has no cost for ships, yet the water ahead is open to them, so the step gets the
  // fallback cost instead of being closed.
  EXPECT_EQ(HexStepCost(world, Hex(2, 2), kRight, ships), kFreeHexStepCost) << "leaving land costs a ship 40";
  EXPECT_EQ(HexStepCost(world, Hex(3, 2), 1, ships), 0u) << "onto land a ship cannot go";
  const StepRules supply{.group = kLandSupplyGroup, .navalMode = true};
  EXPECT_EQ(HexStepCost(world, Hex(3, 2), 1, supply), kFreeHexStepCost) << "the land group falls back on its own";

  for (HexCell& cell : world.map.Cells()) cell.owner = 1;
  // The cell turns from water to plain as well as changing owner, so a zero below comes from
  // ownership and not from terrain.
  Cell(Hex(3, 2)) = HexCell{.owner = 2, .terrain = kPlain};
  auto region = std::make_unique<CRegion>();
  region->regionNumber = 1;
  CRegion* one = world.SetRegionRecord(1, std::move(region));
  // The region is entered both as record 1 and in player slot 1; the slot gets only the raw
  // pointer, as the record call took the unique_ptr.
  world.playerSlots[1] = one;
  const StepRules crossing{.group = kLand, .crossingCheck = true};
  EXPECT_EQ(HexStepCost(world, Hex(2, 2), kRight, crossing), 0u) << "region 2 is not in region 1's entry set";
  EXPECT_EQ(HexStepCost(world, Hex(2, 2), 1, crossing), 10u) << "within region 1";
  EXPECT_EQ(HexStepCost(world, Hex(3, 2), 5 - kRight, crossing), 10u) << "region 2 has no record: no check";
  RegionSet owners{};
  owners.Add(1);
  // The crossing check is off here, so the set of allowed owners closes the step by itself.
  EXPECT_EQ(HexStepCost(world, Hex(2, 2), kRight, StepRules{.group = kLand, .allowedOwners = &owners}), 0u);
}

TEST_F(CostMap, ARouteFollowsTheRailway) {
  // A railway along row 4: from an even column directions 5 and 3 keep to the row, from an odd one
  // directions 2 and 0.
  for (int column = 1; column <= 6; ++column) {
    const bool even = column % 2 == 0;
    // Neighbouring links have to meet end to end: direction 5 out of an even column is answered by
    // 0 in the next odd one, and 2 out of an odd column by 3.
    Link(Hex(column, 4), even ? kRight : 2, even ? 3 : 0, true);
  }
  HexRouteSearch search;
  HexRouteResult result;
  // The cheapest way enters the row at (2, 4) for 10, follows four railway steps at 1 each to (6,
  // 4) and climbs for 10, 24 in all against 50 for the straight row.
  ASSERT_TRUE(search.Find(world, {Hex(1, 3), Hex(6, 3), StepRules{kLand}}, result));
  uint32_t at = Hex(1, 3);
  int onRailway = 0;
  for (const uint8_t direction : result.steps) {
    at = world.map.Neighbour(at, direction);
    // Hexes are counted as they are entered, so that route scores exactly five, columns 2 to 6.
    onRailway += HexRow(at) == 4 ? 1 : 0;
  }
  EXPECT_EQ(at, Hex(6, 3));
  EXPECT_GE(onRailway, 5) << "down to the railway, along it and up again costs less than five plain steps";
}

}  // namespace hex_move_cost_test
