// Deployments from the reserve on two machines of the sample game for 30 days: each machine's player
// asks to deploy its region's reserve units at ticks of its own, some of the requests refused at
// their due tick (a unit deployed already, a unit without a hex, an owner without the money at its
// own base), with the digests compared after every tick.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/lockstep_clocks.h"
#include "support/reserve_base.h"
#include "support/sample_war.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "units/set_deploy_mode.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace deploy_lockstep_test {

using namespace sample_war;
using namespace reserve_base;

constexpr uint32_t kDays = kSanitizerTree ? 3 : 30;
constexpr uint32_t kCompareEvery = 60;
constexpr uint32_t kDayTicks = 1440;
constexpr uint32_t kSeed = 71;
constexpr size_t kReservePerRegion = 5;

// The sample war with fighters of regions 1 and 2 in their reserves: most at an own base (region 2
// without money to pay for them there), one elsewhere, one that has lost its hex.
void Build(CWorld& world) {
  ASSERT_EQ(BuildSampleWar(world), kResultOk);
  const uint16_t baseType = MakeBaseType(world);
  const std::map<int, std::vector<uint32_t>> fighters = FightersByRegion(world);
  for (int region : {LockstepPair::kHostRegion, LockstepPair::kPeerRegion}) {
    // The category the region has most fighters of: they stack together at the base.
    std::map<int, std::vector<CUnitList*>> byCategory;
    for (uint32_t id : fighters.at(region)) {
      CUnitList* unit = world.FindUnitById(id);
      byCategory[unit->rec.category].push_back(unit);
    }
    std::vector<CUnitList*> units;
    for (const auto& [category, members] : byCategory)
      if (members.size() > units.size()) units = members;
    ASSERT_GE(units.size(), kReservePerRegion);
    CUnitList& first = *units.front();
    const uint32_t baseHex = first.Position();
    ASSERT_EQ(world.map.CellAt(baseHex)->owner, region);
    AddBase(world, region, baseType, baseHex);
    for (size_t i = 0; i < kReservePerRegion; ++i) {
      CUnitList& unit = *units[i];
      const bool elsewhere = i == kReservePerRegion - 2;
      IntoReserve(world, unit, elsewhere ? unit.Position() : i == kReservePerRegion - 1 ? 0 : baseHex);
    }
  }
  world.PlayerRegion(LockstepPair::kPeerRegion)->treasury = 0.0f;
}

class DeployLockstep : public ::testing::Test {
 protected:
  DeployLockstep() : clocks(Build, kDefaultTickWindow, kSeed) {}

 private:
  const ScopedGameFloatMode floatMode_;
  const ScopedWarOrders orders_;

 protected:
  LockstepClocks clocks;
  LockstepPair& pair = clocks.pair;
};

// Command 274 as a player's machine posts it without asking first (a request the due tick refuses).
bool PostDeployment(CWorld& world, int region, uint32_t id) {
  auto command = CGameCommand::Init(world, command_code::kDeployFromReserve, region);
  command->rec.arg1 = static_cast<int32_t>(id);
  return CGameCommand::Post(world, std::move(command), true);
}

TEST_F(DeployLockstep, DeploymentsFromBothMachinesRunAlikeForThirtyDays) {
  std::map<int, std::vector<uint32_t>> reserve;
  pair.host().ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && InReserve(unit) && (unit.rec.owner == 1 || unit.rec.owner == 2))
      reserve[unit.rec.owner].push_back(unit.rec.id);
    return true;
  });
  ASSERT_GE(reserve[1].size(), kReservePerRegion);
  ASSERT_GE(reserve[2].size(), kReservePerRegion);
  const uint32_t firstTick = LoadCurrentTick(pair.host());
  int asked = 0;
  // Each machine's player asks for one of its reserve units every few hours, the host's on other
  // ticks than the peer's, then asks again for units already deployed.
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    const bool host = &world == &pair.host();
    const uint32_t every = host ? 170 : 230;
    if (tick <= firstTick || (tick - firstTick) % every != 0) return;
    const int region = host ? LockstepPair::kHostRegion : LockstepPair::kPeerRegion;
    const std::vector<uint32_t>& ids = reserve[region];
    const uint32_t id = ids[(tick - firstTick) / every % ids.size()];
    CUnitList* unit = world.FindUnitById(id);
    if (unit == nullptr) return;
    if ((tick - firstTick) / every % 3 == 0)
      asked += PostDeployment(world, region, id);
    else
      asked += SetDeployMode(world, *unit);
  };
  ASSERT_EQ(clocks.Run(kDays * kDayTicks, kCompareEvery), "");

  EXPECT_GT(asked, 10);
  // Every machine holds the same, so the host's world tells what happened.
  CWorld& world = pair.host();
  std::map<int, int> deployed, refused;
  for (const auto& [region, ids] : reserve)
    for (uint32_t id : ids) {
      const CUnitList* unit = world.FindUnitById(id);
      if (unit == nullptr) continue;
      deployed[region] += !InReserve(*unit);
      refused[region] += InReserve(*unit) && (unit->rec.confirmedOrders.word[order_word::kMask] & 0x4000000) != 0;
      if (unit->Position() == 0) {
        EXPECT_TRUE(InReserve(*unit)) << "a unit without a hex stays in the reserve";
      }
    }
  EXPECT_GT(deployed[LockstepPair::kHostRegion], 1);
  EXPECT_GT(refused[LockstepPair::kPeerRegion], 0);
}

}  // namespace deploy_lockstep_test
