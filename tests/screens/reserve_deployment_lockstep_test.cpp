// Two machines of a multiplayer game each switch the deployment of their reserve unit through the
// screens (ToggleDeploymentAtHex): the requests go out as command 274, both units reach the map on
// both machines at the due tick, and the worlds stay equal after every tick. A machine's switch at
// the other player's hex asks for nothing.
#include <gtest/gtest.h>

#include <array>

#include "regions/lockstep_harness.h"
#include "screens/listed_deployment.h"
#include "shell_support/command_sink.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "units/hex_entry.h"
#include "units/unit_order_setters.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_clock.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"

namespace reserve_deployment_lockstep_test {

constexpr std::array<int, 2> kPlayers{LockstepPair::kHostRegion, LockstepPair::kPeerRegion};

// The region's first ground unit on the map, by unit-list order (the same on both machines).
CUnitList* FirstGroundUnit(CWorld& world, int region) {
  CUnitList* found = nullptr;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && !unit.IsStructure() && unit.rec.owner == region && unit.rec.branch == 0 &&
        unit.rec.carrier == 0 && unit.Position() != 0)
      found = &unit;
    return found == nullptr;
  });
  return found;
}

bool InReserve(const CUnitList& unit) {
  return (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0;
}

// The sample game with each player's first ground unit taken off the map into its reserve.
void Build(CWorld& world) {
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  for (const int region : kPlayers) {
    CUnitList* unit = FirstGroundUnit(world, region);
    ASSERT_NE(unit, nullptr);
    LeaveHex(world, *unit);
    for (UnitOrders* block : {&unit->rec.confirmedOrders, &unit->rec.workingOrders})
      SetOrderBits(*block, order_word::kDeployment, order_word15::kReserve);
    CountEnteringReserve(world, *unit);
    FileUnit(world, *unit);
    world.PlayerRegion(region)->treasury = 1.0e9f;
  }
}

TEST(ReserveDeploymentLockstep, EachPlayersSwitchDeploysItsUnitOnBothMachines) {
  const ScopedGameFloatMode floatMode;
  LockstepPair pair{Build, kDefaultTickWindow, 51};
  std::array<uint32_t, 2> ids{}, hexes{};
  for (size_t i = 0; i < kPlayers.size(); ++i) {
    CUnitList* unit = nullptr;
    pair.host().ForEachUnit([&](CUnitList& each) {
      if (each.rec.owner == kPlayers[i] && InReserve(each)) unit = &each;
      return unit == nullptr;
    });
    ASSERT_NE(unit, nullptr);
    ids[i] = unit->rec.id;
    hexes[i] = unit->Position();
  }
  CommandSink hostSink(pair.host());
  ToggleDeploymentAtHex(pair.host(), hexes[1]);
  EXPECT_TRUE(hostSink.TakeCommands().empty()) << "the host asked for the peer's unit";

  ToggleDeploymentAtHex(pair.host(), hexes[0]);
  ToggleDeploymentAtHex(pair.peer(), hexes[1]);
  const uint32_t start = LoadCurrentTick(pair.host());
  EXPECT_EQ(pair.RunTicksTo(start + 3 * pair.tickWindow()), "");
  for (CWorld* world : {&pair.host(), &pair.peer()})
    for (const uint32_t id : ids) {
      const CUnitList* unit = world->FindUnitById(id);
      ASSERT_NE(unit, nullptr);
      EXPECT_FALSE(InReserve(*unit)) << "unit " << id << " is still in the reserve";
    }
}

}  // namespace reserve_deployment_lockstep_test
