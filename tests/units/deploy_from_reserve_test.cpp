// Deployment of reserve units: the working call reserves and shows, and changes nothing the machines
// compare; the confirmed call decides by money, base and stack, pays, files and enters the hex.
#include "units/deploy_from_reserve.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "world/region.h"
#include "world/unit_schedule.h"
#include "world/world_digest.h"

namespace deploy_from_reserve_test {

using namespace movement_world;

// An index into unitTypes, which is why SetUp enlarges that table to five entries.
constexpr uint16_t kGroundBase = 4;
constexpr uint32_t kRefused = 0x4000000;
constexpr uint32_t kLargeStack = 0x400;
constexpr uint32_t kCrowded = 0x10000000;
constexpr float kCost = 100.0f;  // 10 per element, strength 10

class DeployFromReserveTest : public ::testing::Test {
 protected:
  // Some tests also call this directly to start over within one test, so it has to rebuild
  // everything a case may have changed.
  void SetUp() override {
    Build(world);
    // Comes before the reference to the base type is taken and before any unit points into the
    // table, because resizing can move its entries.
    world.unitTypes.resize(5);
    world.unitTypes[kInfantry].costWord = 10;
    UnitType& base = world.unitTypes[kGroundBase];
    base.typeFlags = unit_type_flags::kStructure;
    base.typeFlags2 = 0x10;  // a base for branch 0
    base.byte13 = 4;
    owner().treasury = 1000.0f;
  }

  CRegion& owner() { return *world.PlayerRegion(1); }

  // Starts from an infantry unit and turns it into a structure. The type number and the type
  // pointer must change together, or the unit would describe two different types.
  CUnitList& AddBase(uint32_t id, int region, uint32_t hex) {
    CUnitList& site = AddInfantry(world, id, region, hex);
    site.rec.typeNumber = kGroundBase;
    site.type = &world.unitTypes[kGroundBase];
    site.rec.flags |= unit_flags::kStructure;
    site.rec.positionByte = kHexCentrePosition;
    return site;
  }

  // An infantry unit of region 1 held in the reserve at `hex`: off the hex's chain, filed with the
  // undeployed units.
  CUnitList& AddReserveUnit(uint32_t id, uint32_t hex) {
    CUnitList& unit = AddInfantry(world, id, 1, hex);
    // AddInfantry has put the unit on the hex, and a reserve unit must not be found there. Its
    // position is still the hex where it will deploy.
    world.RemoveUnitFromHex(*world.map.CellIndexOf(hex), unit);
    // Both order blocks get the reserve bit, so a unit starts with its working and confirmed
    // orders in agreement.
    SetOrderBits(unit.rec.confirmedOrders, order_word::kDeployment, order_word15::kReserve);
    SetOrderBits(unit.rec.workingOrders, order_word::kDeployment, order_word15::kReserve);
    // Filed last, once the orders already mark it as a reserve unit.
    FileUnit(world, unit);
    return unit;
  }

  // Ids run upward from firstId, so callers choose a start clear of the ids given to bases and
  // reserve units.
  void FillStack(uint32_t hex, int units, uint32_t firstId) {
    for (int i = 0; i < units; ++i) AddInfantry(world, firstId + static_cast<uint32_t>(i), 1, hex);
  }

  static bool InReserve(const UnitOrders& orders) {
    return (orders.word[order_word::kDeployment] & order_word15::kReserve) != 0;
  }

  CWorld world;
};

TEST_F(DeployFromReserveTest, TheWorkingCallOnlyReservesAndShowsAndTheConfirmedCallDeploys) {
  AddBase(5, 1, Hex(3, 3));
  CUnitList& unit = AddReserveUnit(10, Hex(3, 3));
  owner().mapReserveCount = 3;  // places held by units under construction
  // Taken after the set-up, so that it covers the working call and nothing else.
  const uint64_t before = WorldDigestHash(world, DigestScope::kAcrossMachines);

  DeployFromReserve(world, unit, false);

  EXPECT_EQ(WorldDigestHash(world, DigestScope::kAcrossMachines), before) << "the working call changed the world";
  // The pending mark, the working orders, the reserved cost and the change count all move here
  // although the digest stayed equal, so none of them may be part of what machines compare.
  EXPECT_TRUE(unit.deploymentPending);
  EXPECT_FALSE(InReserve(unit.rec.workingOrders));
  EXPECT_TRUE(InReserve(unit.rec.confirmedOrders));
  EXPECT_FALSE(OnHex(world, unit, Hex(3, 3)));
  EXPECT_FLOAT_EQ(owner().pendingDeploymentCost, kCost);
  // The request is counted as open until the confirmed call answers it and brings the count back
  // to 0.
  EXPECT_EQ(unit.rec.outstandingChanges, 1);

  DeployFromReserve(world, unit, true);

  EXPECT_FALSE(unit.deploymentPending);
  EXPECT_FALSE(InReserve(unit.rec.confirmedOrders));
  EXPECT_TRUE(OnHex(world, unit, Hex(3, 3)));
  EXPECT_EQ(unit.scheduleEntry, world.schedules.List(kFieldTable, 1, 0)->Entry(1));
  EXPECT_FLOAT_EQ(owner().treasury, 1000.0f - kCost);
  EXPECT_FLOAT_EQ(owner().deploymentSpending, kCost);
  // The reservation of 100 ends when the 100 is really paid. Left standing, it would hold back
  // money for a unit already deployed.
  EXPECT_FLOAT_EQ(owner().pendingDeploymentCost, 0.0f);
  EXPECT_EQ(owner().mapReserveCount, 3) << "a unit without a base place frees none";
  EXPECT_EQ(owner().unitCountersA[0], 1);
  EXPECT_EQ(unit.rec.outstandingChanges, 0);
  // The confirmed call also brings the working block in line, so no difference is left between the
  // two.
  EXPECT_EQ(unit.rec.workingOrders.word[order_word::kDeployment],
            unit.rec.confirmedOrders.word[order_word::kDeployment]);
  EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kMask] & kRefused, 0u);
}

// The confirmed call alone, as a peer's command or the simulation's own deployment reaches it.
TEST_F(DeployFromReserveTest, TheConfirmedCallDecidesByBaseMoneyAndStack) {
  struct Case {
    const char* name;
    bool base;
    float treasury;
    // Infantry already on the hex, not counting the base. With a base, 9 leave room for a tenth
    // and 10 do not; the large stack flag moves that edge to 16 and 17. Without a base, 10 are no
    // obstacle.
    int stack;
    bool largeStack;
    uint32_t hex;
    bool deploys;
    float treasuryAfter;
  };
  const Case cases[] = {
      {"own base, money enough", true, 1000.0f, 0, false, Hex(3, 3), true, 900.0f},
      {"own base, money short", true, 99.0f, 0, false, Hex(3, 3), false, 99.0f},
      {"no base needs no money, and pays down to 0", false, 40.0f, 0, false, Hex(3, 3), true, 0.0f},
      {"own base, stack of 9", true, 1000.0f, 9, false, Hex(3, 3), true, 900.0f},
      {"own base, stack of 10", true, 1000.0f, 10, false, Hex(3, 3), false, 1000.0f},
      {"no base, stack of 10", false, 1000.0f, 10, false, Hex(3, 3), true, 900.0f},
      {"large stack allowed, 16", true, 1000.0f, 16, true, Hex(3, 3), true, 900.0f},
      {"large stack allowed, 17", true, 1000.0f, 17, true, Hex(3, 3), false, 1000.0f},
      {"no hex: nowhere to go", false, 1000.0f, 0, false, 0, false, 1000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each row a new world and a treasury of 1000, which the row then replaces with its own.
    SetUp();
    if (c.base) AddBase(5, 1, Hex(3, 3));
    FillStack(Hex(3, 3), c.stack, 100);
    CUnitList& unit = AddReserveUnit(10, c.hex);
    if (c.largeStack) unit.rec.stateFlags |= kLargeStack;
    owner().treasury = c.treasury;

    DeployFromReserve(world, unit, true);

    EXPECT_EQ(!InReserve(unit.rec.confirmedOrders), c.deploys);
    // The row without a hex never asks OnHex about hex 0 and has to end as not deployed.
    EXPECT_EQ(c.hex != 0 && OnHex(world, unit, c.hex), c.deploys);
    // With 40 in the treasury and a cost of 100 the payment stops at 0 instead of reaching -60.
    // With 99 at an own base the unit is refused and nothing is taken.
    EXPECT_FLOAT_EQ(owner().treasury, c.treasuryAfter);
    EXPECT_EQ((unit.rec.confirmedOrders.word[order_word::kMask] & kRefused) != 0, !c.deploys);
    // The permission for a large stack is used up by a deployment, but a refused unit keeps it for
    // another try.
    EXPECT_EQ((unit.rec.stateFlags & kLargeStack) != 0, c.largeStack && !c.deploys);
  }
}

TEST_F(DeployFromReserveTest, TheWorkingCallNeedsMoneyNotYetReservedEvenWithoutABase) {
  // Enough for one unit: the first reserves 100, and the 50 left do not cover the second.
  owner().treasury = 150.0f;
  CUnitList& first = AddReserveUnit(10, Hex(3, 3));
  CUnitList& second = AddReserveUnit(11, Hex(3, 3));

  DeployFromReserve(world, first, false);
  DeployFromReserve(world, second, false);

  EXPECT_TRUE(first.deploymentPending);
  EXPECT_FALSE(second.deploymentPending);
  EXPECT_TRUE(InReserve(second.rec.workingOrders));
  // The refusal of a working call is noted in the working block alone. The confirmed block must
  // stay as it is, since it changes through confirmed calls.
  EXPECT_NE(second.rec.workingOrders.word[order_word::kMask] & kRefused, 0u);
  EXPECT_EQ(second.rec.confirmedOrders.word[order_word::kMask] & kRefused, 0u);
  EXPECT_FLOAT_EQ(owner().pendingDeploymentCost, kCost);

  // A second request for a pending unit only counts.
  DeployFromReserve(world, first, false);
  EXPECT_FLOAT_EQ(owner().pendingDeploymentCost, kCost);
  // Both requests are counted, while the cost stays reserved once.
  EXPECT_EQ(first.rec.outstandingChanges, 2);
}

TEST_F(DeployFromReserveTest, ADeadPendingUnitGivesItsReservationBack) {
  CUnitList& unit = AddReserveUnit(10, Hex(3, 3));
  DeployFromReserve(world, unit, false);
  ASSERT_TRUE(unit.deploymentPending);
  // The unit dies between the two calls, so the confirmed call finds a reservation that no
  // deployment will use up.
  unit.rec.flags |= unit_flags::kDead;

  DeployFromReserve(world, unit, true);

  EXPECT_FALSE(unit.deploymentPending);
  EXPECT_FLOAT_EQ(owner().pendingDeploymentCost, 0.0f);
  // The reserved amount was never taken out of the treasury, so there is nothing to pay back and
  // it still holds 1000.
  EXPECT_FLOAT_EQ(owner().treasury, 1000.0f);
  EXPECT_FALSE(OnHex(world, unit, Hex(3, 3)));
  EXPECT_EQ(unit.rec.outstandingChanges, 0);
}

TEST_F(DeployFromReserveTest, ARefusedPendingUnitStaysInTheReserveAndItsWorkingBlockSnapsBack) {
  AddBase(5, 1, Hex(3, 3));
  CUnitList& unit = AddReserveUnit(10, Hex(3, 3));
  DeployFromReserve(world, unit, false);
  // The working call went through while the base stood alone on the hex. These ten make the
  // confirmed call decide differently.
  FillStack(Hex(3, 3), 10, 100);  // the stack filled before the due tick

  DeployFromReserve(world, unit, true);

  EXPECT_TRUE(InReserve(unit.rec.confirmedOrders));
  // The working call had already cleared this bit, so the refusal must restore it from the
  // confirmed block.
  EXPECT_TRUE(InReserve(unit.rec.workingOrders));
  EXPECT_FALSE(unit.deploymentPending);
  EXPECT_FLOAT_EQ(owner().pendingDeploymentCost, 0.0f);
  EXPECT_FLOAT_EQ(owner().treasury, 1000.0f);
}

TEST_F(DeployFromReserveTest, ADeployedUnitFollowsItsBaseOrNotesACrowdedHex) {
  CUnitList& base = AddBase(5, 1, Hex(3, 3));
  // The base is under way, and a unit deployed at it takes over the same destination.
  base.rec.confirmedOrders.word[order_word::kDestination] = Hex(6, 3);
  CUnitList& follower = AddReserveUnit(10, Hex(3, 3));
  DeployFromReserve(world, follower, true);
  EXPECT_EQ(follower.rec.confirmedOrders.word[order_word::kDestination], Hex(6, 3));
  EXPECT_EQ(follower.rec.flags & kCrowded, 0u);

  // The second half needs a world without the moving base. The units of the first half are not
  // used again after this.
  SetUp();
  // Eight units already there make the newcomer note a crowded hex, while the seven on the other
  // hex do not. Both units deploy without a base, so no order to follow one interferes.
  FillStack(Hex(5, 5), 8, 100);
  CUnitList& crowded = AddReserveUnit(11, Hex(5, 5));
  FillStack(Hex(2, 2), 7, 200);
  CUnitList& roomy = AddReserveUnit(12, Hex(2, 2));
  DeployFromReserve(world, crowded, true);
  DeployFromReserve(world, roomy, true);
  EXPECT_NE(crowded.rec.flags & kCrowded, 0u);
  EXPECT_EQ(roomy.rec.flags & kCrowded, 0u);
}

}  // namespace deploy_from_reserve_test
