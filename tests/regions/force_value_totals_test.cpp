// A region's strength totals at the end of the day: its units on the map and its reserve, each at
// its price value, a unit on a forced boarding at 0.35 of it, units without strength not at all; the
// next day's ratings rest on them.
#include "regions/force_value_totals.h"

#include <gtest/gtest.h>

#include "regions/military_day.h"
#include "support/movement_world.h"
#include "support/recording_game_shell_port.h"
#include "units/unit_value_model.h"
#include "world/region.h"
#include "world/unit_order_bits.h"

namespace force_value_totals_test {

using namespace movement_world;

// Infantry filed on the map or in reserve is summed per region into strengthTotals, index 0 for
// the map and 1 for the reserve. A military day then turns such totals into ratings. SetUp fixes
// the price inputs before a test files its units, and the sums are checked as multiples of one
// unit's CombatValue.
class ForceValueTotals : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetPort(&shell);
    Build(world);
    world.unitTypes[kInfantry].baseValue = 400.0f;
    world.economy->battStrDefault[0] = 10.0f;
    world.economy->wmRelRate = 1.0f;
  }
  // The reserve bit is set before filing, so FileUnit meets the unit with its deployment decided.
  // A failed filing is reported without leaving the helper, since the fatal ASSERT macros need a
  // function returning void.
  CUnitList& Filed(uint32_t id, int region, bool inReserve) {
    CUnitList& unit = AddInfantry(world, id, region, Hex(2, 2));
    if (inReserve) unit.rec.confirmedOrders.word[order_word::kDeployment] |= order_word15::kReserve;
    EXPECT_TRUE(FileUnit(world, unit));
    return unit;
  }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }

  RecordingGameShellPort shell;
  CWorld world;
};

TEST_F(ForceValueTotals, TheMapAndTheReserveAreSummedByTheirRules) {
  CUnitList& first = Filed(10, 1, false);
  CUnitList& boarding = Filed(11, 1, false);
  Filed(12, 1, true);
  Filed(13, 2, false);
  CUnitList& spent = Filed(14, 1, true);
  // This leaves unit 12 alone in region 1's reserve total; the boarding flag below brings its map
  // total to 1 + 0.35 = 1.35 values.
  spent.rec.strength = 0.0f;
  boarding.rec.confirmedOrders.word[order_word::kExtraFlags] |= order_word1::kForcedBoarding;
  // All five units come from AddInfantry, so the first one's value serves as the yardstick for the
  // rest.
  const float value = CombatValue(world, first, 0, 0.0f, false, false);
  ASSERT_GT(value, 1.0f);

  SumForceValues(world, Region(1));
  EXPECT_FLOAT_EQ(Region(1).strengthTotals[0], value * 1.35f) << "one whole, one on a forced boarding";
  EXPECT_FLOAT_EQ(Region(1).strengthTotals[1], value) << "the reserve unit without strength counts nothing";
  SumForceValues(world, Region(2));
  EXPECT_FLOAT_EQ(Region(2).strengthTotals[0], value) << "a region counts its own units only";
  EXPECT_FLOAT_EQ(Region(2).strengthTotals[1], 0.0f);
}

TEST_F(ForceValueTotals, TheDayAfterRatesTheStrongerRegionHigher) {
  for (uint32_t id = 10; id < 14; ++id) Filed(id, 1, false);
  RunMilitaryDay(world);
  EXPECT_GT(Region(1).strengthTotals[0], 0.0f);
  // The new totals are already stored here, but the ratings were taken before them, so the four
  // units first show in the second run.
  EXPECT_EQ(Region(1).militaryRatings[0], Region(2).militaryRatings[0]) << "the first day rates yesterday's totals";
  RunMilitaryDay(world);
  EXPECT_GT(Region(1).militaryRatings[0], Region(2).militaryRatings[0]);
  EXPECT_GT(Region(1).militaryRatings[1], Region(2).militaryRatings[1]);
}

}  // namespace force_value_totals_test
