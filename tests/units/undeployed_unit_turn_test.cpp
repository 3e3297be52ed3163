// The turns of reserve units: boarding a carrier, transports deployed or stripped of their orders,
// the deployment flagging by readiness and tempo, disbanding, and the delays they sleep.
#include "units/undeployed_unit_turn.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "world/region.h"
#include "world/unit_schedule.h"

namespace undeployed_unit_turn_test {

using namespace movement_world;

constexpr uint32_t kBoardOrder = 0x80000000;  // word 1
constexpr uint32_t kDeployFlag = 0x4000000;   // word 12
// Type flag that makes category 1 count a quarter of its capacity, so 16 counts as 4. Category 0
// keeps the full figure even with the flag set.
constexpr uint32_t kCountsByElement = 0x1000;

class UndeployedTurn : public ::testing::Test {
 protected:
  // The table tests call this again before each case to start from a fresh world, so no unit
  // reference may be carried from one case to the next.
  void SetUp() override {
    Build(world);
    world.PlayerRegion(1)->status = region_status::kActiveHuman;  // asks for no automatic boarding
    StoreCurrentTick(world, 1000);
  }

  // AddInfantry puts the unit on the map, but a reserve unit stands on no hex, so it is taken off
  // again. The reserve bit and the carried flag are set before FileUnit, which must see the unit
  // in its final state.
  CUnitList& AddReserveUnit(uint32_t id, uint32_t hex, bool attached) {
    CUnitList& unit = AddInfantry(world, id, 1, hex);
    world.RemoveUnitFromHex(*world.map.CellIndexOf(hex), unit);
    // Both order blocks get the bit, so the confirmed and the working orders agree that the unit
    // is in reserve.
    for (UnitOrders* block : {&unit.rec.confirmedOrders, &unit.rec.workingOrders})
      SetOrderBits(*block, order_word::kDeployment, order_word15::kReserve);
    if (attached) unit.rec.flags |= unit_flags::kCarried;
    FileUnit(world, unit);
    return unit;
  }

  static bool InReserve(const CUnitList& unit) {
    return (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0;
  }

  CWorld world;
};

TEST_F(UndeployedTurn, AnAttachedUnitBelowOneElementIsSpentInsteadOfBoarding) {
  CUnitList& carrier = AddInfantry(world, 5, 1, Hex(3, 3));
  CUnitList& unit = AddReserveUnit(10, Hex(3, 3), true);
  // Half an element is the one obstacle here: the carrier is another live unit on the same hex and
  // the boarding order is complete.
  unit.rec.strength = 0.5f;
  unit.rec.confirmedOrders.word[order_word::kExtraFlags] = kBoardOrder;
  unit.rec.confirmedOrders.word[order_word::kSecondUnit] = carrier.rec.storedIdentity;
  SetOrderByte43Value(unit.rec.confirmedOrders, 3);

  // A value comes back although the strength is gone: the unit is spent, but this turn does not
  // take it out of the game.
  EXPECT_TRUE(RunAttachedUndeployedUnitTurn(world, unit, false).has_value());

  EXPECT_EQ(unit.rec.strength, 0.0f);
  EXPECT_EQ(unit.rec.carrier, 0u) << "it boards nothing";
}

TEST_F(UndeployedTurn, AnAttachedUnitWithoutAUsableCarrierLosesItsBoardingOrder) {
  CUnitList& unit = AddReserveUnit(10, Hex(3, 3), true);
  unit.rec.confirmedOrders.word[order_word::kExtraFlags] = kBoardOrder;
  unit.rec.confirmedOrders.word[order_word::kKinds] = 0x10000000;
  // A unit cannot carry itself, so the order names no usable carrier. The unit then loses the
  // order but keeps its place in the reserve.
  unit.rec.confirmedOrders.word[order_word::kSecondUnit] = unit.rec.storedIdentity;  // itself
  SetOrderByte43Value(unit.rec.confirmedOrders, 3);

  EXPECT_TRUE(RunAttachedUndeployedUnitTurn(world, unit, false).has_value());

  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kKinds], 0u);
  EXPECT_TRUE(InReserve(unit));
}

// The capacity is divided in whole numbers and has to reach 4: 15 / 4 gives 3 and fails, 16 / 4
// gives 4 and deploys.
TEST_F(UndeployedTurn, ABoardingTransportDeploysFromCapacityFourAndSmallerOnesDropTheirOrders) {
  struct Case {
    uint8_t capacity;
    bool countsByElement;
    uint8_t category;
    bool deploys;
  };
  const Case cases[] = {
      {15, true, 1, false},  // 15 / 4 = 3
      {16, true, 1, true},   // 16 / 4 = 4
      {15, true, 0, true},   // branch value 0: no quartering
      {3, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.capacity} << " " << c.countsByElement << " " << int{c.category});
    SetUp();
    UnitType& type = world.unitTypes[kInfantry];
    type.byte13 = c.capacity;
    type.category = c.category;
    type.typeFlags = c.countsByElement ? kCountsByElement : 0;
    CUnitList& unit = AddReserveUnit(10, Hex(3, 3), false);
    unit.rec.confirmedOrders.word[order_word::kExtraFlags] = kBoardOrder;
    unit.rec.confirmedOrders.word[order_word::kKinds] = order_word11::kGoToDestination;
    // Set beforehand so that its removal can be seen below when a transport too small to deploy
    // has its orders cancelled.
    unit.rec.flags |= unit_flags::kFullySupplied;

    ASSERT_TRUE(RunUndeployedUnitTurn(world, unit, 1, false).has_value());

    EXPECT_EQ(!InReserve(unit), c.deploys);
    // Deployment has two halves, the reserve bit cleared and the unit placed on its hex, and both
    // must agree with the case.
    EXPECT_EQ(OnHex(world, unit, Hex(3, 3)), c.deploys);
    if (!c.deploys) {
      EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kKinds], 0u) << "orders cancelled";
      EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kExtraFlags], 0u);
      EXPECT_EQ(unit.rec.flags & unit_flags::kFullySupplied, 0u);
    }
  }
}

TEST_F(UndeployedTurn, AFlaggedFullySuppliedUnitDeploysAtItsTurn) {
  CUnitList& unit = AddReserveUnit(10, Hex(3, 3), false);
  unit.rec.flags |= unit_flags::kFullySupplied;
  // The deployment flag and full supply are both in place before the tick, so a single turn is
  // enough to bring the unit out.
  unit.rec.confirmedOrders.word[order_word::kMask] = kDeployFlag;

  ProgramUnitTurns turns;
  RunUnitTicks(world, turns, 1);

  EXPECT_FALSE(InReserve(unit));
  EXPECT_TRUE(OnHex(world, unit, Hex(3, 3)));
  // Deploying also moves the unit's schedule entry into its region's field list, so later turns
  // find it there and not among the reserves.
  EXPECT_EQ(unit.scheduleEntry, world.schedules.List(kFieldTable, 1, 0)->Entry(1));
}

// An empty result goes with a unit that has left the game, while a unit that stays returns a
// value. Three ways out are covered: an order bit for a free unit, another for an attached one,
// and a type number that needs no order.
TEST_F(UndeployedTurn, DisbandedAndEmbarkationUnitsLeaveTheGameWithoutTheEndRule) {
  CUnitList& disbanded = AddReserveUnit(10, Hex(3, 3), false);
  disbanded.rec.confirmedOrders.word[order_word::kExtraFlags] = 0x08000000;
  EXPECT_FALSE(RunUndeployedUnitTurn(world, disbanded, 1, false).has_value());
  EXPECT_FALSE(disbanded.IsLive());

  CUnitList& attached = AddReserveUnit(11, Hex(3, 3), true);
  attached.rec.confirmedOrders.word[order_word::kExtraFlags] = 0x10000000;
  EXPECT_FALSE(RunAttachedUndeployedUnitTurn(world, attached, false).has_value());
  EXPECT_FALSE(attached.IsLive());

  CUnitList& transport = AddReserveUnit(12, Hex(3, 3), false);
  transport.rec.typeNumber = 20301;
  EXPECT_FALSE(RunUndeployedUnitTurn(world, transport, 1, false).has_value());
  EXPECT_FALSE(transport.IsLive());
}

// A reserve unit short of stocks draws them from its region on a hex that has supply (coverage 2 and
// up), and one fully supplied draws nothing.
TEST_F(UndeployedTurn, AReserveUnitShortOfStocksDrawsThemWhereTheHexHasSupply) {
  struct Case {
    uint8_t coverage;
    bool fullySupplied;
    bool draws;
  };
  for (const Case c : {Case{2, false, true}, Case{1, false, false}, Case{3, true, false}}) {
    SCOPED_TRACE(testing::Message() << int{c.coverage} << " " << c.fullySupplied);
    SetUp();
    world.unitTypes[kInfantry].productNeed = 1.0f;
    // The region has plenty in stock, so the hex's coverage and the unit's own supply flag alone
    // decide whether anything is drawn.
    world.PlayerRegion(1)->productRows[3].word[product_row::kStock] = 1000.0f;
    world.map.CellAt(Hex(3, 3))->coverage = c.coverage;
    CUnitList& unit = AddReserveUnit(10, Hex(3, 3), false);
    if (c.fullySupplied) unit.rec.flags |= unit_flags::kFullySupplied;

    RunUndeployedUnitTurn(world, unit, 24, false);

    EXPECT_EQ(ProductStock(unit.rec) > 0.0f, c.draws);
  }
}

// The delays the scheduler stores: an idle reserve unit rests 71 ticks, an idle attached one 253,
// above the cap of the other turns; a busy one its own clock.
TEST_F(UndeployedTurn, IdleReserveUnitsRestLongAttachedOnesBeyondTheIdleCap) {
  struct Case {
    bool attached;
    bool unchanged;
    uint16_t delay;
  };
  // The delay of a busy unit is one less than its restarted clock: 18 gives 17 and 6 gives 5.
  const Case cases[] = {
      {false, true, 71},
      {false, false, 17},  // the long clock restarted at 18
      {true, true, 253},
      {true, false, 5},  // the middle clock restarted at 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.attached << " " << c.unchanged);
    SetUp();
    CUnitList& unit = AddReserveUnit(10, Hex(3, 3), c.attached);
    unit.rec.flags |= unit_flags::kFullySupplied;
    // This flag marks the unit as idle. Without it the delay follows the unit's clock and the long
    // rest does not apply.
    if (c.unchanged) unit.rec.flags |= unit_flags::kUnchanged;
    ProgramUnitTurns turns;

    RunUnitTicks(world, turns, 1);

    ASSERT_NE(ScheduleCountdownOf(unit), nullptr);
    EXPECT_EQ(ScheduleCountdownOf(unit)->delay, c.delay);
    // Checks that the delay belongs to a unit still resting in reserve, since a deployed one would
    // be scheduled by other rules.
    EXPECT_TRUE(InReserve(unit));
  }
}

// Remainders 0 to 3 of id plus day, divided by 20, are picked. Twenty days in a row meet each
// remainder once, so the count is 4 whatever the unit's id.
TEST_F(UndeployedTurn, TempoLevelThreeWithHighReadinessPicksFourDaysInTwenty) {
  CRegion& owner = *world.PlayerRegion(1);
  owner.tempoLevel = 3;
  owner.branchReadiness[0] = 121;
  CUnitList& unit = AddReserveUnit(10, Hex(3, 3), false);
  int picked = 0;
  for (uint32_t day = 0; day < 20; ++day) {
    world.gameState.currentDay = 500 + day;
    const bool picks = PicksForDeployment(world, unit);
    picked += picks;
    EXPECT_EQ(picks, (unit.rec.id + world.gameState.currentDay) % 20 <= 3) << day;
  }
  EXPECT_EQ(picked, 4);

  owner.branchReadiness[0] = 120;
  // Chosen so that the draw cannot be the reason for a refusal: an id of 10 gives day 10, and 20 %
  // 20 is 0.
  world.gameState.currentDay = 20 - unit.rec.id % 20;  // a day the draw gives 0
  EXPECT_FALSE(PicksForDeployment(world, unit)) << "readiness must exceed 120";
  // The setting lifts the readiness from 120 to 150, past the limit, on the same day and with the
  // same draw.
  SetOrderSettingValue(unit.rec.confirmedOrders, 3, 1);  // + 30
  EXPECT_TRUE(PicksForDeployment(world, unit));
}

}  // namespace undeployed_unit_turn_test
