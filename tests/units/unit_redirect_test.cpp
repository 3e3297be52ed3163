// The simulation's own redirects of a unit (a new destination, a step back, a step ahead) on the
// small movement world: where they send the unit, and what they leave of the order blocks on the
// machine that posted a command for the unit.
#include "units/unit_redirect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/movement_world.h"
#include "units/unit_step_away.h"
#include "world/hex_map.h"
#include "world/region.h"

namespace unit_redirect_test {

using namespace movement_world;
namespace w = order_word;

constexpr float kFacingDownRight = 2.0944f;  // direction 5
constexpr float kFacingUp = 0.0f;            // direction 1

void GiveHexTo(CWorld& world, uint32_t hex, int owner) { world.map.CellAt(hex)->owner = static_cast<uint8_t>(owner); }

TEST(UnitRedirect, SetsTheDestinationRouteAndRedirectKindOnTheConfirmedBlockAndTheWorkingBlockFollows) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world);
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
  OrderTo(world, unit, Hex(8, 2));
  EXPECT_EQ(RedirectToHex(world, unit, Hex(2, 5), false, true), Hex(2, 5));
  const UnitOrders& confirmed = unit.rec.confirmedOrders;
  EXPECT_EQ(confirmed.word[w::kDestination], Hex(2, 5));
  EXPECT_NE(confirmed.word[w::kKinds] & order_word11::kMeeting, 0u) << "the redirect kind";
  ASSERT_NE(unit.paths[0], nullptr);
  EXPECT_EQ(unit.paths[0]->head.start, Hex(2, 2));
  EXPECT_EQ(unit.paths[0]->head.goal, Hex(2, 5));
  EXPECT_GT(unit.rec.tickSpeed, 0.0f);
  EXPECT_EQ(unit.rec.outstandingChanges, 0);
  EXPECT_EQ(std::memcmp(&unit.rec.workingOrders, &confirmed, sizeof confirmed), 0);
  // On the return leg the path stays as it was.
  RedirectToHex(world, unit, Hex(3, 3), true, false);
  ASSERT_NE(unit.paths[1], nullptr);
  EXPECT_EQ(unit.paths[1]->head.goal, Hex(3, 3));
  EXPECT_EQ(unit.paths[0]->head.goal, Hex(2, 5));
}

// A command of this machine is outstanding (its working call ran, its confirmed call is due) when the
// simulation redirects the unit: the working block keeps showing the command until it is confirmed,
// and then both blocks agree and nothing stays outstanding. Had the redirect taken changes back (as
// the command's own steps do), the counter would have reached 0 before the command came back, the
// command's confirmed steps would have found nothing to take back, and its working block would
// have snapped back early; had it counted changes of its own, the counter would never come back to 0
// and the working block would stay frozen.
TEST(UnitRedirect, MakesNoCounterStepSoAPendingCommandNeitherFreezesNorSnapsBackTheWorkingBlock) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world);
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
  IssueMoveOrder(world, unit, false, kMoveOrder, nullptr, 255, 0, Hex(7, 5));
  const int16_t pending = unit.rec.outstandingChanges;
  ASSERT_GT(pending, 0);
  RedirectToHex(world, unit, Hex(2, 6), false, true);
  EXPECT_EQ(unit.rec.outstandingChanges, pending);
  EXPECT_EQ(unit.rec.workingOrders.word[w::kDestination], Hex(7, 5)) << "the local order still shows";
  EXPECT_EQ(unit.rec.confirmedOrders.word[w::kDestination], Hex(2, 6));
  IssueMoveOrder(world, unit, true, kMoveOrder, nullptr, 255, 0, Hex(7, 5));
  EXPECT_EQ(unit.rec.outstandingChanges, 0);
  EXPECT_EQ(unit.rec.confirmedOrders.word[w::kDestination], Hex(7, 5));
  EXPECT_EQ(std::memcmp(&unit.rec.workingOrders, &unit.rec.confirmedOrders, sizeof(UnitOrders)), 0);
}

// A ground unit redirected to meet at a hex whose route stops two hexes or more short of it (the
// goal walled in) stops and takes the goal as its second hex, to go on over the sea; with no harbour
// to embark at anywhere it gives the order up where it stands. One whose route ends next to the
// goal walks on.
TEST(UnitRedirect, AMeetingWhoseRouteStopsShortStopsAndWithoutAHarbourGivesUp) {
  struct Case {
    const char* name;
    std::vector<uint32_t> walls;
    bool waits;
  };
  const Case cases[] = {
      {"walled in", {Hex(5, 1), Hex(6, 1), Hex(7, 1), Hex(5, 2), Hex(6, 3), Hex(7, 2)}, true},
      {"open", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    world.terrainTypes.push_back(TerrainType{});  // a wall
    for (const uint32_t wall : c.walls) world.map.CellAt(wall)->terrain = 2;
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    RebuildUnitSchedules(world);
    RedirectToHex(world, unit, Hex(6, 2), false, true);
    SetOrderBits(unit.rec.confirmedOrders, w::kKinds, order_word11::kGoToDestination);
    ProgramUnitTurns turns;
    RunUnitTicks(world, turns, 2);
    const UnitOrders& confirmed = unit.rec.confirmedOrders;
    EXPECT_EQ(confirmed.word[w::kSecondHex], 0u) << "given up, or never needed";
    EXPECT_EQ((confirmed.word[w::kKinds] & order_word11::kMovementKinds) == 0, c.waits);
    RunUnitTicks(world, turns, 400);
    EXPECT_EQ(unit.Position() == Hex(6, 2), !c.waits);
    if (c.waits) {
      EXPECT_EQ(unit.Position(), Hex(2, 2)) << "it waits where it stood";
    }
  }
}

TEST(UnitStepAway, StepsIntoTheFacedOrNextOpenNeighbourAndBacksAwayNeverOntoForeignLand) {
  struct Case {
    const char* name;
    float facing;
    std::vector<uint32_t> foreign;  // hexes of region 2, which lets region 1 in nowhere
    bool back;                      // StepFromHex away from the unit's own facing, else PickFacingHex
    uint32_t expected;              // 0: no step
  };
  // Around (3, 2) on an odd column: 0 (2,2), 1 (3,1), 2 (4,2), 3 (2,3), 4 (3,3), 5 (4,3).
  const Case cases[] = {
      {"ahead, facing down-right", kFacingDownRight, {}, false, Hex(4, 3)},
      {"ahead, the faced hex foreign: the clockwise one", kFacingDownRight, {Hex(4, 3)}, false, Hex(3, 3)},
      {"ahead, both nearest foreign: the other side", kFacingDownRight, {Hex(4, 3), Hex(3, 3)}, false, Hex(4, 2)},
      {"back, facing up", kFacingUp, {}, true, Hex(3, 3)},
      {"back, behind foreign", kFacingUp, {Hex(3, 3)}, true, Hex(2, 3)},
      {"back, every neighbour foreign",
       kFacingUp,
       {Hex(2, 2), Hex(3, 1), Hex(4, 2), Hex(2, 3), Hex(3, 3), Hex(4, 3)},
       true,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedMoveOrder orders;
    CWorld world;
    Build(world);
    for (const uint32_t hex : c.foreign) GiveHexTo(world, hex, 2);
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(3, 2));
    unit.rec.facing = c.facing;
    const bool stepped = c.back ? StepFromHex(world, unit, unit.Position()) : PickFacingHex(world, unit) != 0;
    EXPECT_EQ(stepped, c.expected != 0);
    EXPECT_EQ(unit.rec.confirmedOrders.word[w::kDestination], c.expected);
  }
}

TEST(UnitStepAway, BacksAwayFromANeighbourToTheOppositeSide) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world);
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(3, 2));
  ASSERT_TRUE(StepFromHex(world, unit, Hex(3, 1)));  // the hex above
  EXPECT_EQ(unit.rec.confirmedOrders.word[w::kDestination], Hex(3, 3));
  EXPECT_FALSE(StepFromHex(world, unit, Hex(6, 6))) << "not a neighbour";
}

}  // namespace unit_redirect_test
