// Voyages on two machines: both post orders that send their regions' land units over the sea (an
// order that goes on at a second hex), so units make for their capital's harbour, embark on
// transports made there, sail and are set down; the frigates take waiting element pools aboard as
// they load. The worlds stay equal tick by tick.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/movement_world.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "units/deploy_new_units.h"
#include "units/transport_fields.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/simulation_tables.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace embarkation_lockstep_test {

constexpr uint32_t kDays = kSanitizerTree ? 2 : 6;
constexpr uint32_t kCompareEvery = 60;
constexpr uint32_t kSeed = 52;
constexpr uint32_t kVoyageOrder = 1;
constexpr uint32_t kFollowUp = 0x8;  // order word 11: the order goes on at the second hex
constexpr uint16_t kFrigate = 210;
constexpr uint16_t kFighter = 110;
constexpr uint32_t kBoarding = 0x10000000;

// The frigates carry four slots per element, and each region has a pool of fighters waiting in its
// reserve to go aboard one.
void MakeCarriers(CWorld& world) {
  world.unitTypes[kFrigate].byte13 = 4;
  UnitType& fighter = world.unitTypes[kFighter];
  fighter.byte167 = 1;
  fighter.byte168 = 0x4;
  for (int slot = 1; slot <= world.HighestSlot(); ++slot) {
    if (world.PlayerRegion(slot) == nullptr) continue;
    CUnitList* pool = DeployNewUnits(world, slot, kFighter, 1, 0);
    if (pool == nullptr) continue;
    pool->rec.strength = 6.0f;
    pool->rec.category = 5;
    pool->rec.flags |= unit_flags::kCarried;
    pool->rec.confirmedOrders.word[order_word::kKinds] |= kBoarding;
    CopyOrders(pool->rec.workingOrders, pool->rec.confirmedOrders);
    FileUnit(world, *pool);
  }
}

std::vector<uint32_t> LandUnitsOf(CWorld& world, int region) {
  std::vector<uint32_t> ids;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && !unit.IsStructure() && unit.rec.owner == region && unit.rec.branch == 0 &&
        unit.rec.carrier == 0 && (unit.rec.confirmedOrders.word[order_word::kDeployment] & 1) == 0)
      ids.push_back(unit.rec.id);
    return true;
  });
  return ids;
}

TEST(EmbarkationLockstep, VoyagesOrderedFromBothMachinesEmbarkLoadAndSailAlike) {
  const ScopedGameFloatMode floatMode;
  // Order type 1 made a voyage: the unit is to go on over the sea to the order's hex.
  const movement_world::ScopedMoveOrder voyages(kFollowUp);
  LockstepClocks clocks(
      [](CWorld& world) {
        LockstepClocks::LoadSample(world);
        MakeCarriers(world);
      },
      kDefaultTickWindow, kSeed);
  LockstepPair& pair = clocks.pair;
  const int hostRegion = 1;
  const std::vector<uint32_t> hostUnits = LandUnitsOf(pair.host(), hostRegion);
  const std::vector<uint32_t> peerUnits = LandUnitsOf(pair.host(), LockstepPair::kPeerRegion);
  ASSERT_FALSE(hostUnits.empty());
  ASSERT_FALSE(peerUnits.empty());
  std::mt19937 hostRandom(kSeed), peerRandom(kSeed + 1);
  const uint32_t width = pair.host().map.Width(), height = pair.host().map.Height();
  int posted = 0;
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    const bool host = clocks.IsHost(world);
    if (tick % (host ? 211 : 263) != 0) return;
    std::mt19937& random = host ? hostRandom : peerRandom;
    const std::vector<uint32_t>& ids = host ? hostUnits : peerUnits;
    auto order =
        CGameCommand::Init(world, command_code::kIssueMoveOrder, host ? hostRegion : LockstepPair::kPeerRegion);
    order->rec.arg1 = static_cast<int32_t>(ids[random() % ids.size()]);
    order->rec.arg2 = static_cast<int32_t>(kVoyageOrder);
    order->rec.byte0 = 255;
    order->rec.arg0 = PackHexPosition(static_cast<int>(random() % width), static_cast<int>(random() % height));
    if (CGameCommand::Post(world, std::move(order), true)) ++posted;
  };
  ASSERT_EQ(clocks.Run(kDays * kTicksPerDay, kCompareEvery), "");
  EXPECT_GT(posted, static_cast<int>(kDays) * 5);
  int transports = 0, aboard = 0;
  pair.host().ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.typeNumber == kEmbarkationTransport) ++transports;
    if (unit.IsLive() && unit.rec.carrier != 0) ++aboard;
    return true;
  });
  EXPECT_GT(transports + aboard, 0) << "some unit embarked or went aboard";
}

}  // namespace embarkation_lockstep_test
