// The rules of a free unit's turn around its motion: its activity clocks and next delay, and whether
// it counts as based where it stands.
#include "units/free_unit_turn.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "support/scoped_cheat_switch.h"
#include "units/unit_combat_fields.h"
#include "world/unit_order_bits.h"

namespace free_unit_turn_test {

using namespace movement_world;

constexpr uint16_t kFacility = 2;
constexpr uint16_t kShip = 3;
constexpr uint32_t kReached = 0x40000000;  // order word 11: the destination was reached

class FreeUnitTurn : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    world.unitTypes.resize(4);
    world.unitTypes[kFacility].typeFlags2 = 0x8;  // a harbour
    world.unitTypes[kShip].speed = 600;
    world.unitTypes[kShip].supplyCapacity = world.unitTypes[kShip].supplyNeed = 1.0f;
  }
  CUnitList& Facility(uint32_t id, uint32_t hex) {
    CUnitList& site = AddInfantry(world, id, 1, hex);
    site.rec.typeNumber = kFacility;
    site.type = &world.unitTypes[kFacility];
    site.rec.flags |= unit_flags::kStructure;
    site.rec.positionByte = kHexCentrePosition;
    return site;
  }
  CWorld world;
};

// The three clocks run out together in one visit of 2 ticks: each is rearmed to its period, and an
// idle unit sleeps until its step clock comes round again. A clock still running is left as it is.
TEST_F(FreeUnitTurn, ClocksThatRunOutAreRearmedTo3_6And18AndSetTheDelay) {
  struct Case {
    uint8_t step, mid, lng;
    uint8_t stepAfter, midAfter, longAfter;
    int32_t delay;
  };
  for (const Case& c : {Case{0, 0, 0, 3, 6, 18, 2}, Case{1, 0, 5, 1, 6, 5, 0}, Case{2, 4, 0, 2, 4, 18, 1}}) {
    CUnitList& unit = AddInfantry(world, 0x01800001 + c.step * 16 + c.mid, 1, Hex(2, 2));
    unit.rec.stepCountdown = c.step;
    unit.rec.midCountdown = c.mid;
    unit.rec.longCountdown = c.lng;
    const std::optional<int32_t> delay = RunFreeUnitTurn(world, unit, 2, false);
    ASSERT_TRUE(delay.has_value());
    EXPECT_EQ(*delay, c.delay);
    EXPECT_EQ(unit.rec.stepCountdown, c.stepAfter);
    EXPECT_EQ(unit.rec.midCountdown, c.midAfter);
    EXPECT_EQ(unit.rec.longCountdown, c.longAfter);
    EXPECT_EQ(unit.rec.sightCountdown, 1440) << "the daily look around ran";
  }
}

TEST_F(FreeUnitTurn, AtTheSixTickMarkAGroundUnitAtItsGoalOnAFacilityCountsAsBased) {
  Facility(0x01000001, Hex(3, 3));
  CUnitList& arrived = AddInfantry(world, 0x01800001, 1, Hex(3, 3));
  CUnitList& passing = AddInfantry(world, 0x01800002, 1, Hex(3, 3));
  CUnitList& elsewhere = AddInfantry(world, 0x01800003, 1, Hex(4, 3));
  for (CUnitList* unit : {&arrived, &elsewhere}) unit->rec.confirmedOrders.word[order_word::kKinds] = kReached;
  for (CUnitList* unit : {&arrived, &passing, &elsewhere}) RunFreeUnitTurn(world, *unit, 6, false);
  EXPECT_NE(arrived.rec.flags & unit_flags::kOnCarrier, 0u);
  EXPECT_EQ(passing.rec.flags & unit_flags::kOnCarrier, 0u) << "not at its destination";
  EXPECT_EQ(elsewhere.rec.flags & unit_flags::kOnCarrier, 0u) << "no facility on its hex";
}

TEST_F(FreeUnitTurn, AShipOneHexFromItsHarbourIsBasedTwoHexesAwayItIsNot) {
  Facility(0x01000001, Hex(5, 4));
  struct Case {
    uint32_t hex;
    bool based;
  };
  uint32_t id = 0x01800001;
  for (const Case& c : {Case{Hex(5, 3), true}, Case{Hex(5, 2), false}}) {
    CUnitList& ship = AddInfantry(world, id++, 1, c.hex);
    ship.rec.typeNumber = kShip;
    ship.type = &world.unitTypes[kShip];
    ship.rec.category = ship.rec.branch = 2;
    ship.rec.confirmedOrders.word[order_word::kBaseHex] = Hex(5, 4);
    SupplyStock(ship.rec) = 1000.0f;  // supplied: a ship short of supplies would head for its base first
    RunFreeUnitTurn(world, ship, 6, false);
    EXPECT_EQ((ship.rec.flags & unit_flags::kOnCarrier) != 0, c.based) << HexRow(c.hex);
  }
}

// The turn's own change of orders (here the arrival cancelling the reached destination) takes back
// no change that a command of this machine still has outstanding: the working block keeps the
// player's pending order until that command comes back, and then follows the confirmed block.
TEST_F(FreeUnitTurn, AnArrivalLeavesAPendingOrderOfThisMachineInTheWorkingBlock) {
  const ScopedMoveOrder orders;
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
  OrderTo(world, unit, Hex(2, 2));  // already there: the next turn settles the arrival
  // The player's next order, posted here and not yet confirmed.
  SetDestinationHex(world, unit, false, Hex(5, 5));
  ASSERT_EQ(unit.rec.outstandingChanges, 1);
  for (int turn = 0; turn < 3; ++turn) RunFreeUnitTurn(world, unit, 1, false);
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDestination], 0u) << "arrived";
  EXPECT_EQ(unit.rec.outstandingChanges, 1) << "the pending order is still counted";
  EXPECT_EQ(unit.rec.workingOrders.word[order_word::kDestination], Hex(5, 5)) << "and still shown";
  SetDestinationHex(world, unit, true, Hex(5, 5));  // its confirmed call
  EXPECT_EQ(unit.rec.outstandingChanges, 0);
  EXPECT_EQ(unit.rec.workingOrders.word[order_word::kDestination], Hex(5, 5));
}

// "cheat nomove": a unit whose order is due carries none of it out, so it never settles its arrival;
// in a network game the switch does nothing.
TEST_F(FreeUnitTurn, TheNoMoveSwitchHoldsEveryOrderInAGameAlone) {
  const ScopedMoveOrder orders;
  struct Case {
    bool on, network, arrived;
  };
  uint32_t id = 0x01800001;
  for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(testing::Message() << "on " << c.on << " network " << c.network);
    const ScopedCheatSwitch cheat(GameOptions::kCheatNoMove, c.on);
    world.net->multiplayer = c.network;
    CUnitList& unit = AddInfantry(world, id++, 1, Hex(2, 2));
    OrderTo(world, unit, Hex(2, 2));
    for (int turn = 0; turn < 3; ++turn) RunFreeUnitTurn(world, unit, 1, false);
    EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDestination] == 0, c.arrived);
  }
  world.net->multiplayer = false;
}

}  // namespace free_unit_turn_test
