// The border term of the route search: steps out of foreign ground cost more by the relation of its
// owner to the searching region, weighted by the route mode, so routes keep to friendly ground
// where the detour is worth it.
#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/hex_move_cost.h"
#include "world/hex_route_search.h"
#include "world/region.h"

namespace hex_route_border_test {

using namespace movement_world;

// Region 2 holds columns 3 to 6 of rows 0 to 6: the straight way from (1, 3) to (8, 3) crosses it,
// the way round by row 7 stays on region 1's ground.
void GiveRegionTwoABand(CWorld& world) {
  for (int column = 3; column <= 6; ++column)
    for (int row = 0; row <= 6; ++row) world.map.Cell(*world.map.CellIndexOf(Hex(column, row)))->owner = 2;
}

struct BorderCase {
  const char* name;
  int relation;  // of region 2 to region 1
  uint32_t weight;
  int foreignHexes;  // region 2's hexes on the route
};

TEST(HexRouteBorder, RoutesKeepOffForeignGroundAsTheRelationAndTheWeightMakeItDear) {
  // The straight route (7 steps, one out of the forest of column 4) costs 8 and steps out of four
  // of region 2's hexes; the way round by row 7 costs more than 12 on region 1's ground. A step out
  // of allied ground costs 1 more, out of neutral ground 2, out of ground at war 4, each times the
  // weight: 12, 16, 24 and 16 for the straight route.
  const BorderCase cases[] = {
      {"no weight", relation_class::kNeutral, 0, 4},
      {"allied, weight 1", relation_class::kAllied, 1, 4},
      {"neutral, weight 1", relation_class::kNeutral, 1, 0},
      {"at war, weight 1", relation_class::kAtWar, 1, 0},
      {"allied, weight 2 (turning back)", relation_class::kAllied, 2, 0},
  };
  for (const BorderCase& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    Build(world);
    GiveRegionTwoABand(world);
    CRegion& own = *world.PlayerRegion(1);
    if (c.relation == relation_class::kAllied) own.confirmed.alliedSet.Add(2);
    if (c.relation == relation_class::kAtWar) own.confirmed.warSet.Add(2);
    ASSERT_EQ(own.GetRelationClass(true, 2), c.relation);
    const StepRules rules{.group = 0, .costPerHex = 0, .borderWeight = c.weight, .home = &own};
    HexRouteSearch search;
    HexRouteResult result;
    ASSERT_TRUE(search.Find(world, {Hex(1, 3), Hex(8, 3), rules}, result));
    EXPECT_EQ(result.reached, Hex(8, 3));
    uint32_t at = Hex(1, 3);
    int foreign = 0;
    for (const uint8_t direction : result.steps) {
      at = world.map.Neighbour(at, direction);
      foreign += world.map.Cell(*world.map.CellIndexOf(at))->owner == 2 ? 1 : 0;
    }
    EXPECT_EQ(at, Hex(8, 3));
    EXPECT_EQ(foreign, c.foreignHexes);
  }
}

// A single step's cost leaves the border term out (the speed of a unit on its step is the same on
// any ground); the route search's step adds it only to a step that is allowed.
TEST(HexRouteBorder, TheTermIsTheRouteSearchsAndOnlyOnAllowedSteps) {
  CWorld world;
  Build(world);
  GiveRegionTwoABand(world);
  CRegion& own = *world.PlayerRegion(1);
  own.confirmed.warSet.Add(2);
  const StepRules rules{.group = 0, .borderWeight = 2, .home = &own};
  const HexDeparture foreign = DepartFrom(world, Hex(3, 2), rules);  // plain of region 2
  const HexDeparture home = DepartFrom(world, Hex(2, 2), rules);      // plain of region 1
  EXPECT_EQ(HexStepCost(world, foreign, 4, rules), 1u);
  EXPECT_EQ(HexRouteStepCost(world, foreign, 4, rules), 1u + 2u * kBorderFactors[relation_class::kAtWar]);
  EXPECT_EQ(HexRouteStepCost(world, home, 5, rules), 1u) << "leaving one's own ground costs nothing more";
  RegionSet onlyOwn{};
  onlyOwn.Add(1);
  StepRules closed = rules;
  closed.allowedOwners = &onlyOwn;
  EXPECT_EQ(HexRouteStepCost(world, home, 5, closed), 0u) << "a closed step stays closed";
  // Open water that no region holds: the open-water factor, and nothing for aircraft of group 12.
  world.terrainTypes.push_back(TerrainType{});
  world.terrainTypes.back().terrainFlags = 0x1;
  for (const int group : {0, 12}) world.terrainTypes.back().values12[group] = 1;
  world.terrainTypes[kPlain].values12[12] = 1;
  HexCell& water = *world.map.Cell(*world.map.CellIndexOf(Hex(2, 3)));
  water.terrain = static_cast<uint8_t>(world.terrainTypes.size() - 1);
  water.owner = 0;
  EXPECT_EQ(HexRouteStepCost(world, home, 4, rules), 1u + 2u * kBorderFactors[kOpenWaterFactor]);
  StepRules flying = rules;
  flying.group = 12;
  EXPECT_EQ(HexRouteStepCost(world, DepartFrom(world, Hex(2, 2), flying), 4, flying), 1u);
}

}  // namespace hex_route_border_test
