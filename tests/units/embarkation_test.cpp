// A voyage over the sea from end to end: a unit told to embark at its harbour gets a transport made
// beside the installation and boards it; the transport sails for the harbour nearest the unit's goal,
// hands its stack the landing order there and, once empty, leaves the game. Also the facing table of
// a transport made beside an installation.
#include <gtest/gtest.h>

#include <cmath>

#include "support/two_shores_world.h"
#include "units/order_activities.h"
#include "world/unit_order_bits.h"

namespace embarkation_test {

using namespace two_shores_world;
namespace w = order_word;

constexpr uint32_t kEmbarkOrderType = 22;

TEST(Embarkation, AUnitEmbarksSailsOverTheSeaLandsAndItsTransportLeaves) {
  CWorld world;
  BuildTwoShores(world);
  const ScopedMoveOrder moves;
  AddHarbour(world, 0x10, Hex(3, 3));
  AddHarbour(world, 0x11, Hex(7, 3));
  CUnitList& infantry = AddInfantry(world, 0x20, 1, Hex(3, 3));
  SendOverTheSea(infantry, Hex(6, 3));
  const UnitOrders& orders = infantry.rec.confirmedOrders;
  RebuildUnitSchedules(world);
  ProgramUnitTurns turns;

  RunUnitTicks(world, turns, 1);
  ASSERT_NE(infantry.rec.carrier, 0u) << "embarked in its first turn";
  CUnitList* transport = world.UnitByIdentity(infantry.rec.carrier);
  ASSERT_NE(transport, nullptr);
  EXPECT_EQ(transport->rec.typeNumber, kEmbarkationTransport);
  EXPECT_EQ(transport->Position(), Hex(3, 3)) << "made beside the installation";
  EXPECT_EQ(transport->rec.confirmedOrders.word[w::kOrderType], kEmbarkOrderType);
  EXPECT_EQ(transport->rec.confirmedOrders.word[w::kDestination], Hex(7, 3)) << "the harbour nearest the goal";
  EXPECT_FALSE(OnHex(world, infantry, Hex(3, 3)));
  EXPECT_EQ(orders.word[w::kExtraFlags] & 0x20000000u, 0u);
  const uint32_t transportId = transport->rec.id;

  // Sailing: the transport crosses the sea to the far harbour and tells its stack to land; the
  // infantry's own turn aboard sets it down.
  bool landed = false;
  uint32_t at = 0;
  for (uint32_t tick = 0; tick < 3 * kTicksPerDay && !landed; ++tick) {
    transport = world.FindUnitById(transportId);
    if (transport == nullptr || !transport->IsLive()) break;
    at = transport->Position();
    RunUnitTicks(world, turns, 1);
    landed = infantry.rec.carrier == 0;
  }
  ASSERT_TRUE(landed) << "transport at " << std::hex << at;
  EXPECT_TRUE(infantry.IsLive());
  EXPECT_GE(HexColumn(infantry.Position()), kSeaTo) << "set down on the far shore";
  EXPECT_TRUE(OnHex(world, infantry, infantry.Position()));

  // Its stack empty, the transport leaves the game at its next turn.
  RunUnitTicks(world, turns, 200);
  transport = world.FindUnitById(transportId);
  EXPECT_TRUE(transport == nullptr || !transport->IsLive());
}

// A unit told to embark on a hex without an installation makes for the nearest harbour instead.
TEST(Embarkation, WithoutAnInstallationTheUnitMakesForTheNearestHarbour) {
  CWorld world;
  BuildTwoShores(world);
  const ScopedMoveOrder moves;
  AddHarbour(world, 0x10, Hex(3, 5));
  CUnitList& infantry = AddInfantry(world, 0x20, 1, Hex(1, 5));
  SendOverTheSea(infantry, Hex(8, 5));
  RebuildUnitSchedules(world);
  ProgramUnitTurns turns;
  RunUnitTicks(world, turns, 1);
  EXPECT_EQ(infantry.rec.carrier, 0u);
  EXPECT_EQ(infantry.rec.confirmedOrders.word[w::kDestination], Hex(3, 5));
}

TEST(Embarkation, TheTransportFacesAwayFromTheSideOfItsInstallation) {
  struct Case {
    int side;
    float facing;
  };
  constexpr float kPi = 3.14159265f;
  for (const Case& c : {Case{0, 5 * kPi / 3}, Case{1, 0.0f}, Case{2, kPi / 3}, Case{3, 4 * kPi / 3}, Case{4, kPi},
                        Case{5, 2 * kPi / 3}, Case{6, 1.25f}})
    EXPECT_NEAR(FacingBesideInstallation(c.side, 1.25f), c.facing, 1e-5f) << "side " << c.side;
}

}  // namespace embarkation_test
