// A unit's sensors on hex entry under fog of war: the reach of a sensor in hexes, the footprint the
// local player's units leave in the sight grid, and the threat clock rearmed for the unit's class.
#include "units/unit_sight.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/hex_entry.h"
#include "world/cell_position.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace unit_sight_test {

using namespace movement_world;

TEST(UnitSight, TheReachOfASensorFollowsTheCurveTheMotionTheStrengthAndTheGround) {
  struct Case {
    const char* name;
    float range;
    bool noCurve;
    uint32_t kinds;  // order word 11
    uint32_t speed;  // order word 14 bits 0-1
    int category;
    bool highGround;
    uint32_t flags;
    int radius;
    int power;
  };
  const uint32_t underWay = order_word11::kGoToDestination;
  const Case cases[] = {
      {"the data's range: round(200 / 100) + 1 + 1", 200, true, 0, 0, 0, false, 0, 4, 100},
      {"the curve: (2 - 100 x 0.005) x 100 + 50 = 200", 100, false, 0, 0, 0, false, 0, 4, 100},
      {"no curve from 200 on", 250, false, 0, 0, 0, false, 0, 5, 100},
      {"under way at speed 1: 8 x 3 / 10", 200, true, underWay, 1, 0, false, 0, 3, 100},
      {"an aircraft under way at speed 3: 3 x 3 / 5", 200, true, underWay, 3, 1, false, 0, 2, 100},
      {"an aircraft under way at speed 1 keeps its reach", 200, true, underWay, 1, 1, false, 0, 4, 100},
      {"high ground: round(4 x 1.5)", 200, true, 0, 0, 0, true, 0, 6, 100},
      {"alert: 60 more power", 200, true, 0, 0, 0, false, 0x40, 4, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    Build(world);
    world.sessionSettings.optionFlags = c.noCurve ? session_options::kNoRangeMult : 0;
    world.gameState.mapScaleFactors[1] = 2.0f;
    world.gameState.mapScaleFactors[2] = 50.0f;
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(3, 3));
    unit.rec.confirmedOrders.word[order_word::kKinds] = c.kinds;
    unit.rec.confirmedOrders.word[order_word::kSettings] = c.speed;
    unit.rec.category = static_cast<uint8_t>(c.category);
    unit.rec.flags = c.flags;
    if (c.highGround) world.map.Cell(*world.map.CellIndexOf(Hex(3, 3)))->terrain |= 0x10;
    const SensorReach reach = ReachOfSensor(world, unit, SpottingRow{c.range, 100});
    EXPECT_EQ(reach.radius, c.radius);
    EXPECT_EQ(reach.power, c.power);
  }
}

// Region 1 is the local player: its infantry entering a hex raises the sight grid around it by the
// value of its sensor at each distance, a value of 10 or less leaving no mark; an infantry of region 2
// leaves the grid as it was. Both rearm their threat clocks for their class.
TEST(UnitSight, TheLocalPlayersUnitRaisesTheSightGridAroundTheHexItEnters) {
  for (const int owner : {1, 2}) {
    SCOPED_TRACE(owner);
    CWorld world;
    Build(world);
    world.sessionSettings.optionFlags = session_options::kFogOfWar | session_options::kNoRangeMult;
    world.fogOfWarHexes.assign(world.map.CellCount(), 0);
    world.fogOfWarHexes[*world.map.CellIndexOf(Hex(9, 7))] = 200;  // levels only rise
    world.spotting[1] = SpottingRow{200, 40};
    world.unitTypes[kInfantry].prerequisiteTypes[0] = 1;
    CUnitList& unit = AddInfantry(world, 0x01800001, owner, Hex(4, 4));
    unit.rec.typeClass = 4;
    LeaveHex(world, unit);
    const uint32_t entered = Hex(5, 4);
    ASSERT_TRUE(EnterHex(world, unit, entered, 0));
    EXPECT_EQ(unit.rec.threatCountdown, 6 * 720) << "class 4 paints every three days";
    // R = 4, power 40: 40 at the hex, then 30 and 20 at distances 1 and 2; 10 at distance 3 is no mark.
    const int expected[] = {40, 30, 20, 0};
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
      const uint32_t hex = CellPosition(world.map, cell);
      const uint32_t distance = HexStepDistance(world.map, entered, hex);
      int level = owner == 1 && distance < 4 ? expected[distance] : 0;
      if (hex == Hex(9, 7)) level = 200;
      EXPECT_EQ(world.fogOfWarHexes[cell], level) << "distance " << distance;
    }
  }
}

}  // namespace unit_sight_test
