// A unit disbanded by its owner: sold for its value, less for age, or broken up for nine tenths of its
// material, its people back in the reserve and its products in the owner's stock; its stack goes too.
#include "units/unit_disband.h"

#include <gtest/gtest.h>

#include <tuple>

#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "units/unit_stack.h"
#include "world/region.h"
#include "world/unit_schedule.h"

namespace unit_disband_test {

using namespace movement_world;

constexpr uint32_t kToday = 100000;

class UnitDisband : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    world.gameState.currentDay = kToday;
    world.economy->battStrDefault[0] = 1.0f;  // the infantry's class scale
    UnitType& infantry = world.unitTypes[kInfantry];
    infantry.supplyCapacity = 1.0f;  // material per element: 1 + 2 + 3 at the class scale 1
    infantry.productNeed = 2.0f;
    infantry.capacity = 3.0f;
    infantry.costWord = 10;
  }

  float FirstProductStock() { return world.PlayerRegion(1)->productRows[0].word[product_row::kStock]; }

  CWorld world;
};

TEST_F(UnitDisband, TheSaleValueFallsWithAgeToAScrapTenthAndFollowsThePriceIndex) {
  // (age in days, price index, value of a unit of strength 10: material 60.27)
  const std::tuple<uint32_t, float, float> cases[] = {
      {0, 1.0f, 60.27f}, {365 * 5, 1.0f, 60.27f * 0.75f}, {365 * 40, 1.0f, 60.27f * 0.1f}, {0, 2.0f, 120.54f},
      {0, 0.0f, 60.27f},  // no price index yet: prices as they stand
  };
  for (const auto& [age, price, value] : cases) {
    SetUp();
    world.PlayerRegion(1)->priceIndex = price;
    CUnitList& unit = AddInfantry(world, 10, 1, Hex(2, 2));
    unit.rec.word36 = kToday - age;
    EXPECT_NEAR(UnitSaleValue(world, unit), value, 1e-3f) << age << " days, price " << price;
  }
}

TEST_F(UnitDisband, SoldOrBrokenUpTheOwnerGetsItsValueProductsAndPeopleBack) {
  for (const bool sell : {true, false}) {
    SetUp();
    CRegion& owner = *world.PlayerRegion(1);
    owner.popTotalArmy = 500.0f;
    owner.popMinReserve = 0.0f;
    owner.treasury = 1000.0f;
    CUnitList& unit = AddInfantry(world, 10, 1, Hex(2, 2));
    unit.rec.word36 = kToday;
    ProductStock(unit.rec) = 4.0f;
    SupplyStock(unit.rec) = 7.0f;
    RebuildUnitSchedules(world);

    EXPECT_EQ(Disband(world, unit, sell), 1);

    SCOPED_TRACE(sell ? "sold" : "broken up");
    EXPECT_FALSE(unit.IsLive());
    EXPECT_EQ(unit.scheduleEntry, nullptr);
    EXPECT_FALSE(OnHex(world, unit, Hex(2, 2)));
    EXPECT_FLOAT_EQ(owner.popTotalArmy, 400.0f);
    EXPECT_FLOAT_EQ(owner.popMinReserve, 100.0f);
    EXPECT_EQ(owner.manpowerLosses[0], 0.0f) << "nobody was lost";
    EXPECT_FLOAT_EQ(owner.treasury, sell ? 1060.27f : 1000.0f);
    EXPECT_FLOAT_EQ(FirstProductStock(), sell ? 4.0f : 4.0f + 0.9f * 60.27f);
  }
}

TEST_F(UnitDisband, NoMorePeopleReturnToTheReserveThanTheArmyPoolHolds) {
  CRegion& owner = *world.PlayerRegion(1);
  owner.popTotalArmy = 30.0f;  // the books hold fewer than the unit's 100
  owner.popMinReserve = 0.0f;
  CUnitList& unit = AddInfantry(world, 10, 1, Hex(2, 2));
  Disband(world, unit, false);
  EXPECT_EQ(owner.popTotalArmy, 0.0f);
  EXPECT_EQ(owner.popMinReserve, 30.0f);
}

TEST_F(UnitDisband, ACarrierIsDisbandedWithItsStackAndADeadUnitChangesNothing) {
  CUnitList& carrier = AddInfantry(world, 10, 1, Hex(2, 2));
  CUnitList& carried = AddInfantry(world, 11, 1, Hex(2, 2));
  AddToStack(world, carrier, carried, false);
  RebuildUnitSchedules(world);

  EXPECT_EQ(Disband(world, carrier, false), 1);
  EXPECT_FALSE(carried.IsLive());
  EXPECT_FALSE(OnHex(world, carried, Hex(2, 2)));

  const float stock = FirstProductStock();
  EXPECT_EQ(Disband(world, carrier, false), 0);
  EXPECT_EQ(FirstProductStock(), stock);
}

}  // namespace unit_disband_test
