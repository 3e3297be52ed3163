// A unit following its target unit: redirected to the target's hex while its owner knows of the
// target, left alone when the target already stands on its destination, marked in contact on the
// target's hex, and its orders ended when the target is gone or out of sight.
#include "units/target_pursuit.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "world/session_settings.h"

namespace target_pursuit_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint32_t kPursueTarget = 0x20000;
constexpr uint32_t kPursueSecond = 0x80000;
constexpr uint32_t kInContact = 0x40;

class Pursuit : public ::testing::Test {
 protected:
  Pursuit() {
    Build(world);
    hunter = &AddInfantry(world, 0x01800001, 1, Hex(1, 1));
    prey = &AddInfantry(world, 0x02800001, 2, Hex(6, 5));
  }

  // The hunter ordered after the prey: the pursue kind, the prey in word `word` (7 or 8), and a
  // destination of its own.
  void Follow(uint32_t kind = kPursueTarget, int word = w::kTargetUnit) {
    UnitOrders& orders = hunter->rec.confirmedOrders;
    orders.word[w::kKinds] = kind | order_word11::kGoToDestination;
    orders.word[word] = prey->rec.storedIdentity;
    orders.word[w::kDestination] = Hex(1, 3);
  }
  uint32_t Destination() const { return hunter->rec.confirmedOrders.word[w::kDestination]; }
  uint32_t Kinds() const { return hunter->rec.confirmedOrders.word[w::kKinds]; }

  const ScopedMoveOrder orders;
  CWorld world;
  CUnitList* hunter = nullptr;
  CUnitList* prey = nullptr;
};

TEST_F(Pursuit, FollowsAKnownTargetAnywhereAndCancelsWhenSightIsLost) {
  for (const auto& [kind, word] :
       {std::pair{kPursueTarget, w::kTargetUnit}, std::pair{kPursueSecond, w::kSecondUnit}}) {
    world.sessionSettings.optionFlags = 0;
    Follow(kind, word);
    PursueTargetUnit(world, *hunter);
    EXPECT_EQ(Destination(), prey->Position()) << "without limited sighting the target is followed anywhere";
  }
  world.sessionSettings.optionFlags = session_options::kFogOfWar;
  Follow();
  prey->rec.spotted.Add(1);
  PursueTargetUnit(world, *hunter);
  EXPECT_EQ(Destination(), prey->Position()) << "spotted by the hunter's owner";
  prey->rec.spotted.Clear();
  Follow();
  PursueTargetUnit(world, *hunter);
  EXPECT_EQ(Kinds(), 0u) << "out of sight: the orders end";
  EXPECT_EQ(hunter->rec.confirmedOrders.word[w::kTargetUnit], 0u);
}

TEST_F(Pursuit, LeavesTheRouteAloneWhenTheTargetStandsOnTheDestinationAndMarksContactOnItsHex) {
  Follow();
  hunter->rec.confirmedOrders.word[w::kDestination] = prey->Position();
  PursueTargetUnit(world, *hunter);
  EXPECT_EQ(hunter->paths[0], nullptr) << "no redirect toward the destination it already has";
  EXPECT_EQ(hunter->rec.confirmedOrders.word[w::kMask] & kInContact, 0u);

  world.RemoveUnitFromHex(*world.map.CellIndexOf(prey->Position()), *prey);
  prey->rec.column = hunter->rec.column;
  prey->rec.row = hunter->rec.row;
  world.LinkUnitToItsHex(*prey);
  PursueTargetUnit(world, *hunter);
  EXPECT_NE(hunter->rec.confirmedOrders.word[w::kMask] & kInContact, 0u);
  prey->rec.column = 7;  // it moved on: the mark is rebuilt at the next pursuit
  Follow();
  PursueTargetUnit(world, *hunter);
  EXPECT_EQ(hunter->rec.confirmedOrders.word[w::kMask] & kInContact, 0u);
}

TEST_F(Pursuit, ATargetThatIsNoneOrGoneEndsThePursuit) {
  Follow();
  hunter->rec.confirmedOrders.word[w::kTargetUnit] = 0x7777;  // names no unit
  PursueTargetUnit(world, *hunter);
  EXPECT_EQ(Kinds() & (kPursueTarget | kPursueSecond), 0u);
  EXPECT_NE(Kinds() & order_word11::kGoToDestination, 0u) << "only the pursue kinds are dropped";
  EXPECT_EQ(Destination(), Hex(1, 3));

  // A dead target answers as none to its handle: the pursuit kinds go. One in the reserve or carried
  // ends the orders.
  struct Gone {
    void (*makeGone)(CUnitList&);
    uint32_t kindsLeft;
  };
  const Gone gone[] = {
      {+[](CUnitList& u) { u.rec.flags |= unit_flags::kDead; }, order_word11::kGoToDestination},
      {+[](CUnitList& u) { u.rec.confirmedOrders.word[w::kDeployment] |= order_word15::kReserve; }, 0},
      {+[](CUnitList& u) { u.rec.carrier = 0x01800009; }, 0},
  };
  for (const Gone& g : gone) {
    CWorld fresh;
    Build(fresh);
    CUnitList& h = AddInfantry(fresh, 0x01800001, 1, Hex(1, 1));
    CUnitList& p = AddInfantry(fresh, 0x02800001, 2, Hex(6, 5));
    g.makeGone(p);
    h.rec.confirmedOrders.word[w::kKinds] = kPursueTarget | order_word11::kGoToDestination;
    h.rec.confirmedOrders.word[w::kTargetUnit] = p.rec.storedIdentity;
    h.rec.confirmedOrders.word[w::kDestination] = Hex(1, 3);
    PursueTargetUnit(fresh, h);
    EXPECT_EQ(h.rec.confirmedOrders.word[w::kKinds], g.kindsLeft);
  }
}

TEST_F(Pursuit, AnAttachedUnitPursuesOnlyWhenItsTypeDoesAndNeverLosesItsOrders) {
  world.sessionSettings.optionFlags = session_options::kFogOfWar;  // the prey is out of sight
  Follow();
  hunter->rec.flags |= unit_flags::kCarried;
  PursueTargetUnit(world, *hunter);
  EXPECT_EQ(Destination(), Hex(1, 3));
  EXPECT_NE(Kinds() & kPursueTarget, 0u);
  world.unitTypes[kInfantry].typeFlags2 |= 0x100000;
  PursueTargetUnit(world, *hunter);
  EXPECT_NE(Kinds() & kPursueTarget, 0u) << "out of sight, an attached unit keeps its orders";
  world.sessionSettings.optionFlags = 0;
  PursueTargetUnit(world, *hunter);
  EXPECT_EQ(Destination(), prey->Position());
}

}  // namespace target_pursuit_test
