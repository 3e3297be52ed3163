// Units built on two machines: in the sample game each machine buys units for its own region at one
// of its cities, ordered to repeat, so every finished unit is bought again from the end of the day,
// and every other one ordered to deploy when ready; for 10 days of the game clock the two worlds
// stay equal, and each region's units are finished into its reserve or onto the map while the next
// ones are built; the day's count of units in service, which each machine makes alone and a machine's
// own units held back for its unconfirmed purchases never enter, is the same on both.
#include <gtest/gtest.h>

#include <bit>

#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/sample_depots.h"
#include "support/scoped_float_mode.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace military_day_lockstep_test {

constexpr uint32_t kDays = 10;
constexpr uint32_t kCompareEvery = 60;
constexpr uint32_t kSeed = 53;
constexpr int32_t kLineInfantry = 10;
constexpr float kStrength = 10.0f;
constexpr int32_t kDeployWhenReady = 0x1;  // creation flags of command 272
constexpr int32_t kRepeat = 0x2;
constexpr int kBuyers = 3;  // units each machine buys at the start

struct Built {
  int finished = 0;
  int deployed = 0;
  int building = 0;
};

Built BuiltUnits(CWorld& world, int region) {
  Built built;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner != region || unit.rec.typeNumber != kLineInfantry || unit.rec.fullStrength != kStrength ||
        !unit.IsLive())
      return true;
    const uint32_t deployment = unit.rec.confirmedOrders.word[order_word::kDeployment];
    if (deployment == order_word15::kReserve) ++built.finished;
    if (deployment == 0) ++built.deployed;
    if (deployment == (order_word15::kReserve | order_word15::kUnderRepair)) ++built.building;
    return true;
  });
  return built;
}

TEST(MilitaryDayLockstep, UnitsBoughtOnBothMachinesAreBuiltAlike) {
  const ScopedGameFloatMode floatMode;
  LockstepClocks clocks(
      [](CWorld& world) {
        LockstepClocks::LoadSample(world);
        for (const int region : {LockstepPair::kHostRegion, LockstepPair::kPeerRegion}) {
          ASSERT_NE(sample_depots::ReadyGroundBase(world, region), 0u);
          CRegion& buyer = *world.PlayerRegion(region);
          for (int p = 0; p < 3; ++p) buyer.productRows[p].word[product_row::kStock] = 1e6f;
        }
      },
      kDefaultTickWindow, kSeed);
  LockstepPair& pair = clocks.pair;

  int posted[2] = {0, 0};
  // Each machine buys for its own region, one unit every few hours of the first day.
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    const bool host = clocks.IsHost(world);
    if (tick % (host ? 211 : 263) != 0 || posted[host ? 0 : 1] >= kBuyers) return;
    const int region = host ? LockstepPair::kHostRegion : LockstepPair::kPeerRegion;
    auto buy = CGameCommand::Init(world, command_code::kCreateUnit, region);
    buy->rec.arg0 = sample_depots::ReadyGroundBase(world, region);
    buy->rec.arg1 = kLineInfantry;
    buy->rec.arg2 = std::bit_cast<int32_t>(kStrength);
    buy->rec.arg3 = kRepeat | (posted[host ? 0 : 1] % 2 == 0 ? kDeployWhenReady : 0);
    if (CGameCommand::Post(world, std::move(buy), true)) ++posted[host ? 0 : 1];
  };
  ASSERT_EQ(clocks.Run(kDays * kTicksPerDay, kCompareEvery), "");
  EXPECT_EQ(posted[0], kBuyers);
  EXPECT_EQ(posted[1], kBuyers);
  for (const int region : {LockstepPair::kHostRegion, LockstepPair::kPeerRegion}) {
    const Built built = BuiltUnits(pair.host(), region);
    EXPECT_GT(built.finished, 0) << "region " << region;
    EXPECT_GT(built.deployed, 0) << "region " << region;
    EXPECT_GT(built.building, 0) << "region " << region << ": the repeats are under way";
    const CRegion& host = *pair.host().PlayerRegion(region);
    const CRegion& peer = *pair.peer().PlayerRegion(region);
    EXPECT_GT(host.unitsInServiceFirst[0], 0) << "region " << region;
    EXPECT_GT(host.unitsInServiceSecond[0], 0) << "region " << region << ": finished into the reserve";
    EXPECT_EQ(host.unitsInServiceFirst[0], peer.unitsInServiceFirst[0]) << "region " << region;
    EXPECT_EQ(host.unitsInServiceSecond[0], peer.unitsInServiceSecond[0]) << "region " << region;
  }
}

}  // namespace military_day_lockstep_test
