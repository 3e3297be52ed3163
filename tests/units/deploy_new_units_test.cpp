// New units made for a region: into the reserve for hex 0, on the map otherwise, ready when asked,
// the mission type sent out from its base, and the schedule list that grows under many new units.
#include "units/deploy_new_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "world/region.h"
#include "world/unit_schedule.h"

namespace deploy_new_units_test {

using namespace movement_world;

// Each test gets a freshly built movement world, calls DeployNewUnits on it and reads the result
// back from the unit records, the region's counters and the schedule lists. GoogleTest constructs
// a new fixture for every test, so changes to unit types or economy values in one test don't reach
// the next.
class DeployNewUnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(world); }
  CWorld world;
};

TEST_F(DeployNewUnitsTest, HexZeroMakesReserveUnitsFiledAmongTheReserve) {
  std::vector<CUnitList*> made;
  ASSERT_NE(DeployNewUnits(world, 2, kInfantry, 3, 0, false, &made), nullptr);

  // A wrong count ends the test here, before the loop matches positions in the list with schedule
  // entries.
  ASSERT_EQ(made.size(), 3u);
  for (size_t i = 0; i < made.size(); ++i) {
    const CUnitList& unit = *made[i];
    EXPECT_EQ(unit.rec.owner, 2);
    EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDeployment], order_word15::kReserve);
    EXPECT_EQ(unit.rec.workingOrders.word[order_word::kDeployment], order_word15::kReserve);
    EXPECT_EQ(unit.chainCell, -1) << "on no hex";
    // Entries follow the order of creation and start at 1: the first unit made holds entry 1, the
    // third entry 3.
    EXPECT_EQ(unit.scheduleEntry, world.schedules.List(kUndeployedTable, 2, 0)->Entry(static_cast<uint32_t>(i + 1)));
  }
  // Reserve units raise only the reserve count; the counter that rises for units on the map stays
  // at 0.
  EXPECT_EQ(world.PlayerRegion(2)->mapReserveCount, 3);
  EXPECT_EQ(world.PlayerRegion(2)->unitCountersA[0], 0);
}

TEST_F(DeployNewUnitsTest, AUnitOnTheMapEntersItsHexAndStartsReadyWhenAsked) {
  // With a nonzero product need, the zero product stock checked at the end can't be put down to a
  // type that needs none.
  world.unitTypes[kInfantry].productNeed = 2.0f;
  world.economy->battStrDefault[0] = 2.0f;  // the infantry's class scale
  CUnitList* plain = DeployNewUnits(world, 1, kInfantry, 1, Hex(3, 3));
  CUnitList* ready = DeployNewUnits(world, 1, kInfantry, 1, Hex(3, 4), true);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(ready, nullptr);

  // Being made ready changes neither deployment, strength nor schedule list, so both units must
  // pass the same checks.
  for (CUnitList* unit : {plain, ready}) {
    EXPECT_EQ(unit->rec.confirmedOrders.word[order_word::kDeployment], 0u);
    EXPECT_EQ(unit->rec.strength, 2.0f) << "the class scale";
    EXPECT_EQ(unit->scheduleEntry->list, world.schedules.List(kFieldTable, 1, 0));
  }
  EXPECT_TRUE(OnHex(world, *plain, Hex(3, 3)));
  EXPECT_TRUE(OnHex(world, *ready, Hex(3, 4)));
  EXPECT_EQ(world.PlayerRegion(1)->unitCountersA[0], 2);
  EXPECT_FLOAT_EQ(QualityA(plain->rec), 0.7f);
  UnitRecord& rec = ready->rec;
  EXPECT_FLOAT_EQ(QualityA(ready->rec), 1.2f);
  EXPECT_FLOAT_EQ(QualityB(ready->rec), 5.0f);
  EXPECT_FLOAT_EQ(QualityC(ready->rec), 1.0f);
  EXPECT_FLOAT_EQ(QualityEField(ready->rec), 1.0f);
  EXPECT_FLOAT_EQ(SupplyStock(rec), 2.0f) << "the type's need per element at its strength";
  EXPECT_EQ(ProductStock(rec), 0.0f) << "a ground unit carries no products";
}

TEST_F(DeployNewUnitsTest, AClassWithoutItsDefaultStrengthMakesUnitsOfOneElementNotEmptyOnes) {
  // A scale of 0 taken as it stands would give a unit of strength 0; the expected strength is 1
  // instead.
  world.economy->battStrDefault[0] = 0.0f;
  CUnitList* unit = DeployNewUnits(world, 1, kInfantry, 1, Hex(3, 3));
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->rec.strength, 1.0f);
}

TEST_F(DeployNewUnitsTest, TheMissionTypeIsBoundToItsBaseAndTurned) {
  // The table must reach the mission type's number before a unit is made of it. Resizing can also
  // move the types, and units hold pointers to them.
  world.unitTypes.resize(kMissionUnitType + 1);
  world.unitTypes[kMissionUnitType].speed = 600;
  CUnitList* unit = DeployNewUnits(world, 1, kMissionUnitType, 1, Hex(2, 2));
  ASSERT_NE(unit, nullptr);
  EXPECT_NE(unit->rec.flags & unit_flags::kBaseBound, 0u);
  EXPECT_NE(unit->rec.stateFlags & 0x20000000u, 0u);
  // 4π/3 radians is 240 degrees, about 4.19.
  EXPECT_FLOAT_EQ(unit->rec.facing, 4.0f * 3.14159265f / 3.0f);
  EXPECT_FLOAT_EQ(unit->rec.facingCopy, unit->rec.facing);
  for (const UnitOrders* orders : {&unit->rec.confirmedOrders, &unit->rec.workingOrders})
    EXPECT_EQ(orders->word[order_word::kBaseHex], Hex(2, 2)) << "its base is where it was made";
}

TEST_F(DeployNewUnitsTest, AListThatGrowsUnderNewUnitsKeepsEveryUnitPointingAtItsOwnEntry) {
  std::vector<CUnitList*> made;
  // 200 units exceed both 64 and 128, so the list has to grow more than once within this single
  // call.
  DeployNewUnits(world, 1, kInfantry, 200, 0, false, &made);  // past the first room of 64 and its doubling
  ASSERT_EQ(made.size(), 200u);
  for (CUnitList* unit : made) {
    ASSERT_NE(unit->scheduleEntry, nullptr);
    // Growth can move the entries, so a pointer taken earlier would go stale; following it back to
    // the unit shows that it was renewed.
    EXPECT_EQ(unit->scheduleEntry->unit, unit);
  }
}

TEST_F(DeployNewUnitsTest, NothingIsMadeForAHexOffTheMapNoSuchTypeOrNoRegion) {
  EXPECT_EQ(DeployNewUnits(world, 1, kInfantry, 1, Hex(40, 40)), nullptr);
  EXPECT_EQ(DeployNewUnits(world, 1, 999, 1, Hex(2, 2)), nullptr);
  EXPECT_EQ(DeployNewUnits(world, 9, kInfantry, 1, Hex(2, 2)), nullptr);
  // The refused calls must also leave no half-made unit behind in the world.
  EXPECT_EQ(world.UnitCount(), 0u);
}

}  // namespace deploy_new_units_test
