// Units walking on two machines: both post full orders toward random hexes to the units of their
// regions in the sample game, and re-order them as they go, for 30 days of the game clock (5 in
// sanitized builds); the units walk hex by hex on both, and the worlds stay equal. Under fog of war
// too, where each machine keeps its own player's sight grid but who sees which unit is shared.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "sim/clock_pacing.h"
#include "sim/fog_of_war_pass.h"
#include "support/lockstep_clocks.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/session_settings.h"
#include "world/simulation_tables.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace unit_walk_lockstep_test {

// Sanitized builds run the walk for five days: thirty take them the better part of an hour.
constexpr uint32_t kDays = kSanitizerTree ? 5 : 30;
constexpr uint32_t kFogDays = kDays / 3 + 1;
// The map cells and clocks after every tick, the whole digests every hour of game time and at each
// day's end (after every tick the run takes minutes).
constexpr uint32_t kCompareEvery = 60;
constexpr uint32_t kSeed = 41;
constexpr uint32_t kMoveOrder = 1;

// Order type 1 of the game's table made a plain move for the length of a test.
class ScopedPlainMove {
 public:
  ScopedPlainMove() : saved_(SimTables().orders) {
    if (SimTables().orders.size() <= kMoveOrder) SimTables().orders.resize(kMoveOrder + 1);
    SimTables().orders[kMoveOrder].orderWord = order_word11::kGoToDestination;
  }
  ~ScopedPlainMove() { SimTables().orders = saved_; }
  ScopedPlainMove(const ScopedPlainMove&) = delete;
  ScopedPlainMove& operator=(const ScopedPlainMove&) = delete;

 private:
  std::vector<OrderDefinition> saved_;
};

// The ids of the units on the map of each region (not structures, not in reserve).
std::map<int, std::vector<uint32_t>> WalkersByRegion(CWorld& world) {
  std::map<int, std::vector<uint32_t>> walkers;
  world.ForEachUnit([&](CUnitList& unit) {
    const bool onMap = (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
    if (unit.IsLive() && !unit.IsStructure() && onMap && unit.rec.carrier == 0 && unit.type != nullptr &&
        unit.type->speed != 0)
      walkers[unit.rec.owner].push_back(unit.rec.id);
    return true;
  });
  return walkers;
}

void WalkAcrossTheSampleGame(uint32_t days, bool fog) {
  const ScopedGameFloatMode floatMode;
  const ScopedPlainMove moves;
  LockstepClocks clocks(
      [fog](CWorld& world) {
        LockstepClocks::LoadSample(world);
        if (!fog) return;
        world.sessionSettings.optionFlags |= session_options::kFogOfWar;
        // Types that are hard to see: a region sees a unit only on its own ground.
        for (UnitType& type : world.unitTypes) type.byte166 = 40;
      },
      kDefaultTickWindow, kSeed);
  LockstepPair& pair = clocks.pair;
  // Each machine's sight grid is its own player's view.
  if (fog)
    for (CWorld* world : {&pair.host(), &pair.peer()}) SeedSightGrid(*world);

  const std::map<int, std::vector<uint32_t>> walkers = WalkersByRegion(pair.host());
  ASSERT_FALSE(walkers.empty());
  std::map<uint32_t, uint32_t> startHex;
  for (const auto& [region, ids] : walkers)
    for (const uint32_t id : ids) startHex[id] = pair.host().FindUnitById(id)->Position();
  std::mt19937 hostRandom(kSeed);
  std::mt19937 peerRandom(kSeed + 1);
  const uint32_t width = pair.host().map.Width();
  const uint32_t height = pair.host().map.Height();
  int posted = 0;
  // The units the test ordered: how far the computer's own orders move the rest depends on how
  // quickly its threads think beside the clocks, so only these are counted.
  std::set<uint32_t> ordered;
  // The host orders the units of its region and of the computer's regions, the peer those of its
  // own, each at its own rhythm: one unit at a time, to a hex within 12 columns and rows, so that a
  // unit walks for a day or two before its next order.
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    const bool host = clocks.IsHost(world);
    if (tick % (host ? 97 : 131) != 0) return;
    std::mt19937& random = host ? hostRandom : peerRandom;
    int region = LockstepPair::kPeerRegion;
    if (host) {
      do region = static_cast<int>(random() % 256);
      while (region == LockstepPair::kPeerRegion || walkers.find(region) == walkers.end());
    }
    const auto found = walkers.find(region);
    if (found == walkers.end()) return;
    const uint32_t id = found->second[random() % found->second.size()];
    const CUnitList* unit = world.FindUnitById(id);
    if (unit == nullptr) return;
    const int column = HexColumn(unit->Position()) + static_cast<int>(random() % 25) - 12;
    const int row = HexRow(unit->Position()) + static_cast<int>(random() % 25) - 12;
    if (column < 0 || row < 0 || column >= static_cast<int>(width) || row >= static_cast<int>(height)) return;
    auto order = CGameCommand::Init(world, command_code::kIssueMoveOrder, region);
    order->rec.arg1 = static_cast<int32_t>(id);
    order->rec.arg2 = static_cast<int32_t>(kMoveOrder);
    order->rec.byte0 = 255;  // no stance
    order->rec.arg0 = PackHexPosition(column, row);
    if (CGameCommand::Post(world, std::move(order), true)) {
      ++posted;
      ordered.insert(id);
    }
  };
  ASSERT_EQ(clocks.Run(days * kTicksPerDay, kCompareEvery), "");
  // About 26 orders a day are posted; most land on a hex the unit can reach.
  EXPECT_GT(posted, static_cast<int>(days) * 13);
  size_t moved = 0;
  for (const uint32_t id : ordered) {
    const CUnitList* unit = pair.host().FindUnitById(id);
    if (unit != nullptr && unit->Position() != startHex.at(id)) ++moved;
  }
  EXPECT_GT(moved * 4, ordered.size()) << moved << " of the " << ordered.size() << " units ordered changed hexes";
  // Some units walked out of sight of regions whose ground they left.
  size_t hidden = 0;
  for (const auto& [id, hex] : startHex) {
    const CUnitList* unit = pair.host().FindUnitById(id);
    if (fog && unit != nullptr && (unit->rec.spotted.words[0] & 0xFE) != 0xFE) ++hidden;
  }
  if (fog) {
    EXPECT_GT(hidden, 0u);
  }
}

TEST(UnitWalkLockstep, UnitsOrderedAcrossTheSampleGameFromBothMachinesWalkAlike) {
  WalkAcrossTheSampleGame(kDays, false);
}

TEST(UnitWalkLockstep, UnderFogOfWarBothMachinesAgreeWhoSeesEachUnit) { WalkAcrossTheSampleGame(kFogDays, true); }

}  // namespace unit_walk_lockstep_test
