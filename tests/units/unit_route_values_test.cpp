// The values a free unit's route searches take: the route cost level by category and order setting
// 1, doubled for aircraft of group 13 and some order kinds, halved with a turning-back mode for
// returning units, both 2 for a unit breaking off, and straight home for an aircraft short of fuel.
#include "units/unit_route_values.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "world/unit.h"

namespace unit_route_values_test {

using namespace movement_world;

struct RouteCase {
  const char* name;
  int category;
  int group;
  uint32_t setting1;
  uint32_t kinds;  // order word 11
  uint32_t flags;
  bool pooled;
  UnitRouteValues expected;
};

TEST(UnitRouteValues, FollowTheCategoryTheSettingTheGroupAndTheOrderKinds) {
  const RouteCase cases[] = {
      {"infantry, setting 0", 0, 0, 0, 0, 0, false, {2, 1}},
      {"infantry, setting 2", 0, 0, 2, 0, 0, false, {8, 1}},
      {"category 2, setting 2", 2, 0, 2, 0, 0, false, {12, 1}},
      {"category 2, setting 2, group 13", 2, 13, 2, 0, 0, false, {24, 0}},
      {"... returning", 2, 13, 2, 0x2, 0, false, {12, 2}},
      {"category 4, setting 0, returning", 4, 0, 0, 0x2000006, 0, false, {0, 1}},
      {"category 4, setting 3", 4, 0, 3, 0, 0, false, {1, 1}},
      {"kind 0x10000 doubles", 1, 0, 1, 0x10000, 0, false, {6, 1}},
      {"expendable", 0, 0, 2, 0, 0, true, {16, 1}},
      {"breaking off", 0, 0, 2, 0, 0x1, false, {2, 2}},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    Build(world);
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    UnitType type;
    type.group = static_cast<uint8_t>(c.group);
    if (c.pooled) type.typeFlags |= unit_type_flags::kPooled;
    unit.rec.category = static_cast<uint8_t>(c.category);
    unit.rec.flags |= c.flags;
    StoreOrderWord(unit.rec.confirmedOrders, order_word::kKinds, c.kinds);
    SetOrderSettingValue(unit.rec.confirmedOrders, 1, c.setting1);
    const UnitRouteValues values = RouteValuesOf(world, unit, &type, c.group);
    EXPECT_EQ(values.costLevel, c.expected.costLevel);
    EXPECT_EQ(values.mode, c.expected.mode);
  }
}

// An aircraft whose range no longer covers the way to its base and ten hexes more goes straight.
TEST(UnitRouteValues, AnAircraftShortOfFuelForItsBaseGoesStraight) {
  for (const int range : {14, 15}) {
    SCOPED_TRACE(range);
    CWorld world;
    Build(world);
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(1, 2));
    UnitType type;
    type.group = 13;
    unit.rec.category = 1;
    unit.rec.branch = 1;
    unit.rec.rangeEstimate = range;
    StoreOrderWord(unit.rec.confirmedOrders, order_word::kBaseHex, Hex(6, 2));  // 5 hexes away
    EXPECT_EQ(RouteValuesOf(world, unit, &type, 13).costLevel, range == 14 ? 16u : 4u);
  }
}

}  // namespace unit_route_values_test
