// Routes on small maps: an 8 x 6 map and a 16 x 8 wrapping one, with walls, gaps and the amphibious
// rule, and the walking of plain, ping-pong and loop paths.
#include "world/hex_route_search.h"

#include <gtest/gtest.h>

#include <string>

#include "units/hex_geometry.h"
#include "units/hex_move_cost.h"
#include "world/hex_distance.h"
#include "world/unit_path.h"
#include "world/world.h"

namespace hex_route_search_test {

constexpr int kGroup = 0;
constexpr uint8_t kPlain = 0, kWall = 1, kWater = 2, kMarsh = 3;

uint32_t Hex(int column, int row) { return PackHexPosition(column, row); }

class RouteMap : public ::testing::Test {
 protected:
  void Build(uint32_t width, uint32_t height, bool wraps) {
    world.map.Allocate(width, height, wraps ? map_flags::kWrapColumns : 0);
    world.terrainTypes.assign(4, TerrainType{});
    world.terrainTypes[kPlain].values12[kGroup] = 10;
    world.terrainTypes[kMarsh].values12[kGroup] = 30;
    world.terrainTypes[kWater].values12[kAmphibiousGroup] = 20;
  }
  void Set(int column, int row, uint8_t terrain) {
    world.map.Cell(static_cast<uint32_t>(row) * world.map.Width() + static_cast<uint32_t>(column))->terrain = terrain;
  }
  // Walks the route from `from` and returns the hex it ends at.
  uint32_t Walk(uint32_t from, const HexRouteResult& result) {
    uint32_t at = from;
    for (const uint8_t direction : result.steps) {
      at = world.map.Neighbour(at, direction);
      EXPECT_NE(at, 0u);
    }
    return at;
  }
  CWorld world;
  HexRouteSearch search;
};

TEST_F(RouteMap, RoutesOnAnEightBySixMap) {
  Build(8, 6, false);
  for (int row = 0; row < 6; ++row)
    if (row != 4) Set(4, row, kWall);  // a wall down column 4 with one gap at row 4
  struct Case {
    const char* name;
    uint32_t from, to;
    bool found;
    uint32_t reached;
    size_t steps;
  };
  const Case cases[] = {
      {"same hex", Hex(1, 1), Hex(1, 1), false, Hex(1, 1), 0},
      {"neighbour, even onto a wall", Hex(3, 2), Hex(4, 2), true, Hex(4, 2), 1},
      {"through the gap", Hex(2, 1), Hex(6, 1), true, Hex(6, 1), 0},
      {"onto the wall itself: the route into the goal", Hex(2, 1), Hex(4, 1), true, Hex(4, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexRouteResult result;
    EXPECT_EQ(search.Find(world, {c.from, c.to, {.group = kGroup, .costPerHex = 10}}, result), c.found);
    if (!c.found) continue;
    EXPECT_EQ(result.reached, c.reached);
    EXPECT_EQ(Walk(c.from, result), c.reached);
    if (c.steps != 0) {
      EXPECT_EQ(result.steps.size(), c.steps);
    }
  }
  // Every step of the route through the gap crosses column 4 at row 4 only.
  HexRouteResult result;
  ASSERT_TRUE(search.Find(world, {Hex(2, 1), Hex(6, 1), {.group = kGroup, .costPerHex = 10}}, result));
  uint32_t at = Hex(2, 1);
  for (const uint8_t direction : result.steps) {
    at = world.map.Neighbour(at, direction);
    if (HexColumn(at) == 4) {
      EXPECT_EQ(HexRow(at), 4);
    }
  }
}

// On an open map the estimate of the hexes left is the number of steps between two hexes, whichever
// columns they lie in: it counts the half hex by which odd columns lie lower.
TEST_F(RouteMap, TheEstimateIsTheStepDistanceOnAnOpenMap) {
  Build(9, 8, false);
  for (int a = 1; a < 72; ++a)  // hex (0, 0) packs to 0, no hex
    for (int b = 1; b < 72; ++b) {
      const uint32_t from = Hex(a % 9, a / 9), to = Hex(b % 9, b / 9);
      ASSERT_EQ(HexRouteEstimate(world.map, from, to), HexStepDistance(world.map, from, to))
          << HexColumn(from) << "," << HexRow(from) << " to " << HexColumn(to) << "," << HexRow(to);
    }
}

// Of routes of equal cost the search takes the one its order of neighbours finds first: 0..5 on one
// expansion, 5..0 on the next. The routes taken on an open map, as their directions.
TEST_F(RouteMap, OfEqualRoutesTheSearchTakesTheOneItsNeighbourOrderFindsFirst) {
  Build(12, 10, false);
  struct Case {
    uint32_t from, to;
    const char* route;
  };
  const Case cases[] = {
      {Hex(1, 1), Hex(6, 4), "55555"},      {Hex(6, 4), Hex(1, 1), "00000"},
      {Hex(2, 7), Hex(9, 2), "21222222"},   {Hex(9, 2), Hex(2, 7), "43333333"},
      {Hex(3, 2), Hex(3, 8), "444444"},     {Hex(0, 5), Hex(11, 5), "52525252525"},
      {Hex(4, 1), Hex(8, 9), "5454545444"}, {Hex(7, 0), Hex(2, 9), "43434343434"},
  };
  for (const Case& c : cases) {
    HexRouteResult result;
    ASSERT_TRUE(search.Find(world, {c.from, c.to, {.group = kGroup, .costPerHex = 10}}, result));
    std::string route;
    for (const uint8_t direction : result.steps) route += static_cast<char>('0' + direction);
    EXPECT_EQ(route, c.route) << HexColumn(c.from) << "," << HexRow(c.from) << " to " << HexColumn(c.to) << ","
                              << HexRow(c.to);
    EXPECT_EQ(result.steps.size(), HexStepDistance(world.map, c.from, c.to)) << "a shortest route";
  }
}

TEST_F(RouteMap, AWalledInGoalGivesTheBestPartialRoute) {
  Build(8, 6, false);
  for (int direction = 0; direction < 6; ++direction) {
    const uint32_t ring = world.map.Neighbour(Hex(6, 3), direction);
    world.map.CellAt(ring)->terrain = kWall;
  }
  HexRouteResult result;
  ASSERT_TRUE(search.Find(world, {Hex(1, 3), Hex(6, 3), {.group = kGroup, .costPerHex = 10}}, result));
  EXPECT_NE(result.reached, Hex(6, 3));
  EXPECT_EQ(HexStepDistance(world.map, result.reached, Hex(6, 3)), 2u);
  EXPECT_EQ(Walk(Hex(1, 3), result), result.reached);
}

TEST_F(RouteMap, AcrossTheWrapSeamTheShortWay) {
  Build(16, 8, true);
  HexRouteResult result;
  ASSERT_TRUE(search.Find(world, {Hex(1, 3), Hex(14, 3), {.group = kGroup, .costPerHex = 10}}, result));
  EXPECT_EQ(result.steps.size(), 3u);
  EXPECT_EQ(Walk(Hex(1, 3), result), Hex(14, 3));
}

TEST_F(RouteMap, CostlyTerrainIsWalkedAroundAndWaterNeedsTheAmphibiousRule) {
  Build(8, 6, false);
  for (int row = 0; row < 6; ++row) Set(3, row, kMarsh);
  for (int row = 0; row < 5; ++row) Set(5, row, kWater);
  HexRouteResult landed;
  ASSERT_TRUE(
      search.Find(world, {Hex(1, 2), Hex(7, 2), {.group = kGroup, .amphibious = true, .costPerHex = 10}}, landed));
  EXPECT_EQ(Walk(Hex(1, 2), landed), Hex(7, 2));
  HexRouteResult dry;
  ASSERT_TRUE(search.Find(world, {Hex(1, 2), Hex(7, 2), {.group = kGroup, .costPerHex = 10}}, dry));
  EXPECT_EQ(Walk(Hex(1, 2), dry), Hex(7, 2));
  // Without the amphibious rule the route goes round the water at row 5.
  uint32_t at = Hex(1, 2);
  bool usedRow5 = false;
  for (const uint8_t direction : dry.steps) {
    at = world.map.Neighbour(at, direction);
    if (HexColumn(at) == 5) usedRow5 = HexRow(at) == 5;
  }
  EXPECT_TRUE(usedRow5);
  EXPECT_LT(landed.steps.size(), dry.steps.size());
}

TEST_F(RouteMap, ALongCostlyRouteKeepsItsFirstStepsAndCostsPast16Bits) {
  Build(3000, 3, false);
  for (int column = 0; column < 3000; ++column)
    for (int row = 0; row < 3; ++row) Set(column, row, kMarsh);
  HexRouteResult result;
  ASSERT_TRUE(search.Find(world, {Hex(1, 1), Hex(2900, 1), {.group = kGroup, .costPerHex = 30}}, result));
  EXPECT_EQ(result.steps.size(), HexRouteSearch::kMaxSteps);
  EXPECT_EQ(Walk(Hex(1, 1), result), result.reached);  // the kept steps lead from the start
  EXPECT_EQ(HexColumn(result.reached), 1 + static_cast<int>(HexRouteSearch::kMaxSteps));
}

TEST_F(RouteMap, PathsWalkTheirWaypointsPlainPingPongAndLoop) {
  Build(8, 6, false);
  const StepRules rules{kGroup};
  const auto walkPath = [&](CUnitPath& path, int legs) {
    std::string visited;
    uint32_t at = path.head.start;
    for (int leg = 0; leg < legs && !path.Finished(); ++leg) {
      for (int direction = path.Replan(world, search, rules, at, false); direction != kNoDirection;) {
        at = world.map.Neighbour(at, direction);
        if (!path.NextStep()) break;
        direction = path.CurrentDirection();
      }
      visited += std::to_string(HexColumn(at)) + ",";
    }
    return visited;
  };
  const uint32_t points[7] = {Hex(1, 1), Hex(5, 1), 0, 0, 0, 0, 0};
  CUnitPath plain;
  plain.Reset(Hex(5, 1), points, false, false);
  EXPECT_EQ(walkPath(plain, 4), "5,5,");
  EXPECT_TRUE(plain.Finished());

  CUnitPath pingPong;
  pingPong.Reset(Hex(5, 1), points, false, true);
  EXPECT_EQ(walkPath(pingPong, 4), "5,1,5,1,");
  EXPECT_FALSE(pingPong.Finished());

  const uint32_t round[7] = {Hex(1, 1), Hex(5, 1), Hex(3, 4), Hex(1, 1), 0, 0, 0};
  CUnitPath loop;
  loop.Reset(Hex(1, 1), round, false, true);
  EXPECT_EQ(loop.head.flags & path_flags::kLoop, path_flags::kLoop);
  EXPECT_EQ(walkPath(loop, 5), "5,3,1,5,3,");

  const uint32_t none[7] = {0, 0, 0, 0, 0, 0, 0};
  CUnitPath empty;
  empty.Reset(Hex(5, 1), none, false, false);
  EXPECT_TRUE(empty.Finished());
}

}  // namespace hex_route_search_test
