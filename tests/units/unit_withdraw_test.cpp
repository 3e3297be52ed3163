// Withdrawal into the reserve at a base: an aircraft at its air base, a ship at a base one hex away
// (not two), the bits an order keeps through it, and the bookkeeping of the reserve.
#include "units/unit_withdraw.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "world/region.h"
#include "world/unit_schedule.h"

namespace unit_withdraw_test {

using namespace movement_world;

constexpr uint16_t kShip = 3;  // reuses the fourth type slot: a ship, with a harbour type below
constexpr uint16_t kHarbour = 2;

class UnitWithdraw : public ::testing::Test {
 protected:
  void SetUp() override { Build(world); }

  // The confirmed and the working order block must both carry the reserve bit. A false result
  // therefore means that at least one block lacks it, not that both do.
  static bool InReserve(const CUnitList& unit) {
    return (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0 &&
           (unit.rec.workingOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0;
  }

  CWorld world;
};

// Follows one successful withdrawal through the orders, the map, the schedule and the region's
// totals.
TEST_F(UnitWithdraw, AnAircraftAtItsBaseGoesIntoTheReserveKeepingItsHoldBits) {
  AddAirTypes(world);
  world.unitTypes[kAircraft].costWord = 100;
  AddAirBase(world, 5, 1, Hex(3, 3));
  CUnitList& aircraft = AddAircraft(world, 10, 1, Hex(3, 3), 5.0f, Hex(3, 3));
  // The low bit is there to be dropped: 0x99000001 goes in and 0x99000000 must come out, in the
  // confirmed and the working block alike. In the kinds word the go-to-destination bit is dropped
  // in the same way and 0x2000000 stays.
  aircraft.rec.confirmedOrders.word[order_word::kExtraFlags] = 0x99000000u | 0x1u;
  aircraft.rec.confirmedOrders.word[order_word::kKinds] = 0x2000000u | order_word11::kGoToDestination;
  RebuildUnitSchedules(world);
  CRegion& owner = *world.PlayerRegion(1);
  // The aircraft's cost of 100 moves between two totals: the army falls from 500 to 400 and the
  // reserve minimum ends at 100.
  owner.popTotalArmy = 500.0f;

  ASSERT_TRUE(Withdraw(world, aircraft));

  EXPECT_TRUE(InReserve(aircraft));
  EXPECT_FALSE(OnHex(world, aircraft, Hex(3, 3)));
  EXPECT_EQ(aircraft.rec.strength, 1.0f);
  // The unit's back pointer must name its entry in the undeployed table, so moving the unit
  // without updating the pointer fails here.
  EXPECT_EQ(aircraft.scheduleEntry, world.schedules.List(kUndeployedTable, 1, 1)->Entry(1));
  EXPECT_EQ(aircraft.rec.confirmedOrders.word[order_word::kExtraFlags], 0x99000000u);
  EXPECT_EQ(aircraft.rec.confirmedOrders.word[order_word::kKinds], 0x2000000u);
  EXPECT_EQ(aircraft.rec.workingOrders.word[order_word::kExtraFlags], 0x99000000u);
  EXPECT_EQ(owner.mapReserveCount, 0) << "a withdrawn unit takes no base place";
  EXPECT_EQ(owner.popMinReserve, 100.0f);
  EXPECT_EQ(owner.popTotalArmy, 400.0f);
}

// Three refusals: a base of region 2 on the hex, no base on the hex at all, and an own base whose
// hex belongs to region 2. A refused unit must also stay on its hex.
TEST_F(UnitWithdraw, NothingChangesWithoutAnOwnBaseOnTheHex) {
  AddAirTypes(world);
  AddAirBase(world, 5, 2, Hex(3, 3));  // another region's base
  CUnitList& aircraft = AddAircraft(world, 10, 1, Hex(3, 3), 5.0f, Hex(3, 3));
  CUnitList& elsewhere = AddAircraft(world, 11, 1, Hex(5, 3), 5.0f, Hex(3, 3));
  AddAirBase(world, 6, 1, Hex(6, 6));
  world.map.CellAt(Hex(6, 6))->owner = 2;  // own base on foreign ground
  CUnitList& foreign = AddAircraft(world, 12, 1, Hex(6, 6), 5.0f, Hex(6, 6));
  for (CUnitList* unit : {&aircraft, &elsewhere, &foreign}) {
    EXPECT_FALSE(Withdraw(world, *unit)) << unit->rec.id;
    EXPECT_FALSE(InReserve(*unit)) << unit->rec.id;
    EXPECT_TRUE(OnHex(world, *unit, unit->Position())) << unit->rec.id;
  }
}

TEST_F(UnitWithdraw, AShipWithdrawsIntoItsBaseOneHexAwayButNotTwo) {
  UnitType& ship = world.unitTypes[kShip];
  ship = UnitType{};
  ship.group = 10;
  UnitType& harbour = world.unitTypes[kHarbour];
  harbour = UnitType{};
  harbour.typeFlags = unit_type_flags::kStructure;
  harbour.typeFlags2 = 0x10 | 0x8;  // a base serving ships
  harbour.byte13 = 4;
  // A zero in this table bars a unit from the terrain, as the walk tests use it. Entry 10 goes
  // with the ship's group, so ground does not decide either case below.
  for (TerrainType& terrain : world.terrainTypes) terrain.values12[10] = 1;
  CUnitList& base = AddInfantry(world, 5, 1, Hex(3, 3));
  // The unit was built as infantry, so its type number, type pointer and structure flag are all
  // changed to agree on the harbour.
  base.rec.typeNumber = kHarbour;
  base.type = &harbour;
  base.rec.flags |= unit_flags::kStructure;
  base.rec.positionByte = 1;
  struct Case {
    uint32_t from;
    bool withdraws;
  };
  uint32_t id = 20;
  for (const Case c : {Case{Hex(3, 4), true}, Case{Hex(3, 5), false}}) {
    CUnitList& unit = AddInfantry(world, id++, 1, c.from);
    unit.rec.typeNumber = kShip;
    unit.type = &ship;
    unit.rec.category = 2;
    unit.rec.branch = 2;
    // Both ships name the same base, which leaves their distance from it, one row or two, as the
    // difference between the cases.
    unit.rec.confirmedOrders.word[order_word::kBaseHex] = Hex(3, 3);
    EXPECT_EQ(Withdraw(world, unit), c.withdraws) << HexRow(c.from);
    EXPECT_EQ(InReserve(unit), c.withdraws);
    if (c.withdraws) {
      // Withdrawal also moves the ship, from row 4 onto the base's own hex.
      EXPECT_EQ(unit.Position(), Hex(3, 3));
      EXPECT_FLOAT_EQ(unit.rec.facing, 0.0f) << "faces out of its berth";
    }
  }
}

}  // namespace unit_withdraw_test
