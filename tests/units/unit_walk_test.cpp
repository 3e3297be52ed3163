// A unit ordered across the small movement world walks there hex by hex along its route, at the
// pace its speed and the terrain give, and stops on its destination.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/arc_tangent.h"
#include "support/movement_world.h"
#include "units/hex_geometry.h"
#include "units/unit_facing.h"
#include "units/unit_motion_fields.h"
#include "world/hex_distance.h"
#include "world/hex_map.h"
#include "world/mapx_header.h"
#include "world/region.h"

namespace unit_walk_test {

using namespace movement_world;

struct HexChange {
  uint32_t tick;
  uint32_t hex;
  bool operator==(const HexChange&) const = default;
};

TEST(UnitWalk, AnInfantryOrderedFiveHexesEastWalksThereHexByHexSlowerInTheForest) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world);
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(1, 2));
  RebuildUnitSchedules(world);
  const uint32_t goal = Hex(6, 2);
  OrderTo(world, unit, goal);
  ProgramUnitTurns turns;
  std::vector<HexChange> changes;
  uint32_t arrivedAt = 0;
  for (uint32_t tick = 0; tick < 400 && arrivedAt == 0; ++tick) {
    const uint32_t before = unit.Position();
    RunUnitTicks(world, turns, 1);
    if (unit.Position() != before) changes.push_back({tick, unit.Position()});
    if (unit.rec.confirmedOrders.word[order_word::kDestination] == 0 && unit.Position() == goal) arrivedAt = tick;
  }
  // Each plain hex takes 18 to 20 pixels at 0.55 a tick (33 to 36 ticks); the forest hex of column 4
  // twice as long at half the pace; a turn of more than 60 degrees holds the unit until it is
  // within 60, turning pi/60 a tick; the arrival drifts back to the centre of the goal.
  const std::vector<HexChange> expected = {
      {20, Hex(2, 3)}, {53, Hex(3, 2)}, {85, Hex(4, 3)}, {149, Hex(5, 2)}, {188, Hex(6, 2)}};
  EXPECT_EQ(changes, expected);
  EXPECT_EQ(arrivedAt, 201u);
  // It stops at its hex centre and sleeps again.
  EXPECT_LT(std::fabs(DrawOffsetX(unit.rec)), 3.0f);
  EXPECT_LT(std::fabs(DrawOffsetY(unit.rec)), 3.0f);
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kKinds] & order_word11::kGoToDestination, 0u);
  EXPECT_EQ(unit.rec.workingOrders.word[order_word::kDestination], 0u) << "the working block follows";
  const uint32_t tickAfter = world.gameState.currentTick;
  const int16_t column = unit.rec.column;
  RunUnitTicks(world, turns, 200);
  EXPECT_EQ(unit.rec.column, column);
  EXPECT_GT(world.gameState.currentTick, tickAfter);
}

TEST(UnitWalk, AHexStepIntoImpassableGroundIsRefusedAndTheUnitGoesBackToItsCentre) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world);
  world.terrainTypes[kForest].values12[0] = 0;  // the forest column is a wall
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
  RebuildUnitSchedules(world);
  OrderTo(world, unit, Hex(6, 2));
  ProgramUnitTurns turns;
  RunUnitTicks(world, turns, 300);
  EXPECT_LT(HexColumn(unit.Position()), kForestColumn) << "never on the wall";
  // The nearest hex it could reach is where it stops: the order is done, and it does not walk to and
  // fro between hexes equally near the unreachable goal.
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDestination], 0u);
  const uint32_t stopped = unit.Position();
  RunUnitTicks(world, turns, 200);
  EXPECT_EQ(unit.Position(), stopped);
}

// A wall of impassable ground across the map: through its one gap the unit gets round it; a goal
// walled in on every side is never reached, and the unit stops at the nearest hex it can reach.
TEST(UnitWalk, AWallWithOneGapIsWalkedRoundAndAWalledInGoalEndsTheOrderNearIt) {
  struct Case {
    const char* name;
    std::vector<uint32_t> walls;
    uint32_t goal;
    bool reached;
  };
  std::vector<uint32_t> wallWithGap;
  for (int row = 0; row < 8; ++row)
    if (row != 6) wallWithGap.push_back(Hex(kForestColumn, row));
  const Case cases[] = {
      {"a gap at row 6", wallWithGap, Hex(6, 2), true},
      {"a walled-in goal", {Hex(5, 1), Hex(6, 1), Hex(7, 1), Hex(5, 2), Hex(6, 3), Hex(7, 2)}, Hex(6, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    world.terrainTypes.push_back(TerrainType{});  // a third terrain that no ground unit enters
    for (const uint32_t wall : c.walls) world.map.Cell(*world.map.CellIndexOf(wall))->terrain = 2;
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
      if (world.map.Cell(cell)->terrain == kForest) world.map.Cell(cell)->terrain = kPlain;
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    RebuildUnitSchedules(world);
    OrderTo(world, unit, c.goal);
    ProgramUnitTurns turns;
    bool throughGap = false;
    for (int tick = 0; tick < 1500; ++tick) {
      RunUnitTicks(world, turns, 1);
      throughGap = throughGap || unit.Position() == Hex(kForestColumn, 6);
      for (const uint32_t wall : c.walls) ASSERT_NE(unit.Position(), wall) << "on the wall at tick " << tick;
    }
    EXPECT_EQ(unit.Position() == c.goal, c.reached);
    EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDestination], 0u) << "the order is done";
    if (c.reached) {
      EXPECT_TRUE(throughGap);
    } else {
      EXPECT_EQ(HexStepDistance(world.map, unit.Position(), c.goal), 2u) << "next to the wall round it";
    }
  }
}

// Region 2 holds the columns from 6 on and is at war with region 1, whose units may enter the ground
// of regions at war with it: an infantry walking in takes each empty hex it enters.
TEST(UnitWalk, AnEmptyEnemyHexIsTakenByEnteringIt) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    if (cell % world.map.Width() >= 6) world.map.Cell(cell)->owner = 2;
  CRegion& own = *world.PlayerRegion(1);
  CRegion& enemy = *world.PlayerRegion(2);
  own.confirmed.warSet.Add(2);
  enemy.confirmed.warSet.Add(1);
  own.confirmed.sharingFlags = 0x80;  // its units enter the ground of regions at war with it
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(4, 2));
  RebuildUnitSchedules(world);
  OrderTo(world, unit, Hex(7, 2));
  ProgramUnitTurns turns;
  RunUnitTicks(world, turns, 400);
  ASSERT_EQ(unit.Position(), Hex(7, 2));
  EXPECT_EQ(world.map.Cell(*world.map.CellIndexOf(Hex(7, 2)))->owner, 1) << "the goal was taken";
  EXPECT_EQ(world.map.Cell(*world.map.CellIndexOf(Hex(6, 2)))->owner, 1) << "and the hex before it";
  EXPECT_EQ(world.map.Cell(*world.map.CellIndexOf(Hex(9, 7)))->owner, 2) << "far hexes stay the enemy's";
}

// Region 2, neutral to region 1, holds the columns from 6 on. Without passage an order into its
// ground ends at the last hex of the line back toward the unit that its owner may enter; with
// passage (region 1 shares its ground units' map knowledge with region 2 and lets its units pass
// there) the unit walks in.
TEST(UnitWalk, AnOrderIntoNeutralGroundEndsAtItsBorderWithoutPassageAndGoesInWithIt) {
  for (const bool passage : {false, true}) {
    SCOPED_TRACE(passage ? "with passage" : "without passage");
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
      if (cell % world.map.Width() >= 6) world.map.Cell(cell)->owner = 2;
    CRegion& own = *world.PlayerRegion(1);
    if (passage) {
      own.confirmed.sharingFlags = 0x20;
      own.confirmed.sharingSet13.Add(2);
    }
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    RebuildUnitSchedules(world);
    OrderTo(world, unit, Hex(8, 2));
    ProgramUnitTurns turns;
    RunUnitTicks(world, turns, 600);
    EXPECT_EQ(unit.Position(), passage ? Hex(8, 2) : Hex(5, 2));
    EXPECT_EQ(world.map.Cell(*world.map.CellIndexOf(Hex(8, 2)))->owner, 2) << "a neutral hex is not taken";
  }
}

// The unit's route keeps off neutral ground it may cross when going round costs less than the
// border term of the straight way (route mode 1: two more for each step out of a neutral hex).
TEST(UnitWalk, AWalkGoesRoundNeutralGroundItMayCrossWhenThatIsCheaper) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world);
  for (int column = 3; column <= 6; ++column)
    for (int row = 0; row <= 5; ++row) world.map.Cell(*world.map.CellIndexOf(Hex(column, row)))->owner = 2;
  CRegion& own = *world.PlayerRegion(1);
  own.confirmed.sharingFlags = 0x20;
  own.confirmed.sharingSet13.Add(2);
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(1, 5));
  RebuildUnitSchedules(world);
  OrderTo(world, unit, Hex(8, 5));
  ProgramUnitTurns turns;
  int ticksOnNeutralGround = 0;
  for (int tick = 0; tick < 1200 && unit.Position() != Hex(8, 5); ++tick) {
    RunUnitTicks(world, turns, 1);
    ticksOnNeutralGround += world.map.Cell(*world.map.CellIndexOf(unit.Position()))->owner == 2 ? 1 : 0;
  }
  EXPECT_EQ(unit.Position(), Hex(8, 5));
  EXPECT_EQ(ticksOnNeutralGround, 0);
}

TEST(UnitWalk, PixelsFindTheirHexAcrossTheSlantedEdgesAndTheSeamOfAWrappingMap) {
  HexMap map;
  map.Allocate(10, 8, 0);
  struct Case {
    int32_t x, y;
    uint32_t hex;
  };
  for (const Case& c : {Case{12, 11, Hex(0, 0)}, Case{30, 22, Hex(1, 0)}, Case{19, 12, Hex(0, 0)},
                        Case{23, 20, Hex(1, 0)}, Case{19, 1, kNoPosition}, Case{-1, 11, kNoPosition}}) {
    EXPECT_EQ(HexAtPixel(map, c.x, c.y), c.hex) << c.x << "," << c.y;
  }
  HexMap wrapping;
  wrapping.Allocate(10, 8, map_flags::kWrapColumns);
  EXPECT_EQ(HexAtPixel(wrapping, -1, 22), Hex(9, 0));
  for (int direction = 0; direction < 6; ++direction) {
    const uint32_t from = Hex(3, 3);
    const PixelPoint shift = NeighbourCentreShift(from, direction);
    const PixelPoint a = HexCentrePixel(from);
    const PixelPoint b = HexCentrePixel(map.Neighbour(from, direction));
    EXPECT_EQ(shift.x, b.x - a.x) << direction;
    EXPECT_EQ(shift.y, b.y - a.y) << direction;
  }
}

TEST(UnitWalk, TheSimulationsArcTangentAndTurningFollowTheCompassOfTheMap) {
  struct Case {
    float dx, dy, heading;
  };
  for (const Case& c : {Case{0, -11, 0.0f}, Case{9, -5.5f, 1.02217f}, Case{0, 11, kPiF}, Case{-9, 0, 4.71239f}}) {
    EXPECT_NEAR(HeadingOf(c.dx, c.dy), c.heading, 1e-4f) << c.dx << "," << c.dy;
  }
  for (float y = -3.0f; y <= 3.0f; y += 0.37f)
    for (float x = -3.0f; x <= 3.0f; x += 0.41f) EXPECT_NEAR(platform::ArcTangent2(y, x), std::atan2(y, x), 2e-6f);
  // The short way round through 0 at a ground unit's half rate.
  EXPECT_NEAR(TurnToward(0.1f, 6.2f, kPiF / 60.0f), 0.0476f, 1e-4f);
  EXPECT_EQ(FacingDirection(0.717f), 2);
  EXPECT_EQ(DirectionBehind(0.0f), 4);
}

}  // namespace unit_walk_test
