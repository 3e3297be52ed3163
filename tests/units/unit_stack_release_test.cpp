// A carrier letting go of its stack: carried units are set down at its hex, attached ones go back
// into the reserve whole, and a carrier removed with based aircraft sends them away first.
#include "units/unit_stack_release.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/unit_removal.h"
#include "units/unit_stack.h"
#include "world/region.h"
#include "world/unit_schedule.h"

namespace unit_stack_release_test {

using namespace movement_world;

// Each test builds a fresh world, puts a carrier on Hex(3, 3) and hangs units on it through
// Aboard, which writes the stack links directly. One call then takes the stack apart: ReleaseStack
// for all members, DetachFromStack for one, RemoveUnitFromGame for the carrier as well. The checks
// read back what the call left in the carrier word, the hex, the quality and the reserve filing.
class UnitStackRelease : public ::testing::Test {
 protected:
  void SetUp() override { Build(world); }

  CUnitList& Aboard(CUnitList& carrier, uint32_t id, bool attached) {
    CUnitList& unit = AddInfantry(world, id, 1, carrier.Position());
    // Were the unit left on the hex, OnHex would hold before the release and the landing checks
    // would prove nothing. The carrier must stand on the map, since the cell index is dereferenced
    // unchecked.
    world.RemoveUnitFromHex(*world.map.CellIndexOf(unit.Position()), unit);
    unit.rec.carrier = carrier.rec.storedIdentity;
    if (attached) unit.rec.flags |= unit_flags::kCarried;
    // With an empty stack the walk leaves last at the carrier, so the first member hangs from the
    // carrier itself and later ones from the tail: 10 to 11 to 12.
    CUnitList* last = &carrier;
    for (CUnitList* member : StackMembers(world, carrier)) last = member;
    last->rec.stackNext = unit.rec.storedIdentity;
    return unit;
  }

  CWorld world;
};

TEST_F(UnitStackRelease, CarriedUnitsLandAtTheCarriersHexAndAttachedOnesGoBackToTheReserveWhole) {
  CUnitList& carrier = AddInfantry(world, 10, 1, Hex(3, 3));
  CUnitList& carried = Aboard(carrier, 11, false);
  CUnitList& attached = Aboard(carrier, 12, true);
  carried.rec.confirmedOrders.word[order_word::kSecondHex] = Hex(7, 7);  // the carrier's hex wins

  ReleaseStack(world, carrier, false);

  EXPECT_TRUE(StackMembers(world, carrier).empty());
  EXPECT_EQ(carried.rec.carrier, 0u);
  EXPECT_EQ(carried.Position(), Hex(3, 3));
  EXPECT_TRUE(OnHex(world, carried, Hex(3, 3)));
  EXPECT_FLOAT_EQ(carried.rec.float152, 0.6f);           // shaken
  EXPECT_FLOAT_EQ(carried.rec.qualityFactors[0], 1.0f);  // set down where the carrier stands: no loss
  EXPECT_TRUE(carried.IsLive());

  EXPECT_EQ(attached.rec.carrier, 0u);
  EXPECT_EQ(attached.rec.strength, 10.0f) << "whole";
  EXPECT_NE(attached.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve, 0u);
  EXPECT_FALSE(OnHex(world, attached, Hex(3, 3)));
  EXPECT_EQ(attached.scheduleEntry, world.schedules.List(kUndeployedTable, 1, 5)->Entry(1));
  EXPECT_EQ(world.PlayerRegion(1)->attachedReserveCount, 1);
}

TEST_F(UnitStackRelease, SetDownAwayFromTheCarrierCostsQuality) {
  CUnitList& carrier = AddInfantry(world, 10, 1, Hex(3, 3));
  CUnitList& carried = Aboard(carrier, 11, false);
  // Detached singly, the unit lands by this order word, which ReleaseStack passes over.
  carried.rec.confirmedOrders.word[order_word::kSecondHex] = Hex(2, 3);
  DetachFromStack(world, carrier, carried);
  EXPECT_TRUE(OnHex(world, carried, Hex(2, 3)));
  EXPECT_FLOAT_EQ(carried.rec.qualityFactors[0], 0.8f);
}

TEST_F(UnitStackRelease, RemovedWithItsStackReleasedTheCarrierLeavesNoMemberAlive) {
  CUnitList& carrier = AddInfantry(world, 10, 1, Hex(3, 3));
  CUnitList& carried = Aboard(carrier, 11, false);
  CUnitList& attached = Aboard(carrier, 12, true);
  // The count takes in the carrier: 1 + 2 members = 3.
  EXPECT_EQ(RemoveUnitFromGame(world, carrier, true), 3);
  EXPECT_FALSE(carried.IsLive());
  EXPECT_FALSE(attached.IsLive());
  EXPECT_FALSE(OnHex(world, carried, Hex(3, 3)));
}

}  // namespace unit_stack_release_test
