// A carrier group at war on two machines: the carrier's air wing launches waves at two enemy ships,
// the waves strike and return to their pool, and both worlds run the units' turns tick by tick for three days with
// their digests compared after every tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "command_world.h"
#include "lockstep_harness.h"
#include "sim/unit_tick.h"
#include "support/carrier_world.h"
#include "support/scoped_float_mode.h"
#include "world/unit_order_bits.h"

namespace carrier_lockstep_test {

using namespace carrier_world;
using movement_world::kTicksPerDay;

constexpr uint32_t kStartTick = 100;
constexpr uint32_t kDays = 3;
constexpr uint32_t kSecondShip = 0x02800002;

void BuildCarrierWar(CWorld& world) {
  BuildSea(world);
  world.gameState.tickWindow = kTestTickWindow;
  StoreCurrentTick(world, kStartTick);
  CarrierGroup group(world);
  StoreOrderWord(group.wing.rec.confirmedOrders, order_word::kWord13, kMissionMode);
  AddOfType(world, kSecondShip, 2, kShip, Hex(4, 6), 8.0f);
  RebuildUnitSchedules(world);
}

TEST(CarrierLockstep, ACarrierGroupAtWarRunsAlikeOnBothMachines) {
  const ScopedGameFloatMode floatMode;
  const ScopedMoveOrder orders;
  LockstepPair pair(BuildCarrierWar, kTestTickWindow, 11);
  ProgramUnitTurns turns;
  // The most waves each machine had in the air at once: they rejoin their pool once landed.
  std::map<const CWorld*, int> mostWaves;
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    RunUnitTick(world, static_cast<int32_t>(kTicksPerDay - tick % kTicksPerDay), turns);
    int waves = 0;
    world.ForEachUnit([&](CUnitList& unit) {
      waves += unit.rec.typeNumber == kWing && unit.rec.carrier == 0 ? 1 : 0;
      return true;
    });
    mostWaves[&world] = std::max(mostWaves[&world], waves);
  };
  ASSERT_EQ(pair.RunTicksTo(kStartTick + kDays * kTicksPerDay), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_GT(mostWaves[world], 0) << "waves were launched";
    const CUnitList* second = world->UnitByIdentity(kSecondShip);
    EXPECT_TRUE(second == nullptr || second->rec.strength < 8.0f) << "the second ship was struck";
  }
}

}  // namespace carrier_lockstep_test
