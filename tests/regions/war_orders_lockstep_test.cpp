// A war of 60 days on two machines of the sample game: wars declared by command between several
// pairs of regions, and each machine's players giving random orders to their units the way a player
// gives them (a move, a pursuit of an enemy unit, a change of stance, speed or target kinds), all
// from seeded generators. Both worlds run on their game clocks with the digests compared after every
// tick; the war must really happen: units lose strength and some are destroyed.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/sample_war.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_float_mode.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace war_orders_lockstep_test {

using namespace sample_war;

constexpr uint32_t kDays = kSanitizerTree ? 6 : 60;
// After every tick the units, the map's cells and the clock are compared; the whole digests every hour
// of game time and at each day's end.
constexpr uint32_t kCompareEvery = 60;
constexpr uint32_t kSeed = 53;
// The pairs that go to war, each declared by the first region's player on the first day.
constexpr std::pair<int, int> kWars[] = {{1, 2}, {2, 3}, {4, 5}, {6, 7}, {1, 5}};

class RandomOrders {
 public:
  RandomOrders(uint32_t seed, const std::map<int, std::vector<uint32_t>>& fighters)
      : random_(seed), fighters_(fighters) {}

  // One order from `region`'s player to one of its units; false when the unit is gone or the
  // order names no hex on the map.
  bool Post(CWorld& world, int region) {
    const auto own = fighters_.find(region);
    if (own == fighters_.end()) return false;
    const uint32_t id = own->second[random_() % own->second.size()];
    const CUnitList* unit = world.FindUnitById(id);
    if (unit == nullptr || !unit->IsLive()) return false;
    const CUnitList* enemy = AnEnemyUnit(world, region);
    switch (random_() % 6) {
      case 0:
      case 1:  // pursue an enemy unit
        if (enemy == nullptr) return false;
        return Order(world, region, id, kPursueOrder, enemy->rec.id, enemy->Position());
      case 2:  // walk to an enemy unit's neighbourhood
        if (enemy == nullptr) return false;
        return Order(world, region, id, kMoveOrder, 0, Near(world, enemy->Position(), 2));
      case 3:  // walk somewhere near
        return Order(world, region, id, kMoveOrder, 0, Near(world, unit->Position(), 6));
      case 4:  // a stance
        return Setting(world, region, command_code::kSetOrderSetting, id, kStanceSetting,
                       static_cast<int32_t>(random_() % 4));
      default:  // a speed, or the target kinds the unit engages
        if (random_() % 2 == 0)
          return Setting(world, region, command_code::kSetIntensity, id, 50 + static_cast<int32_t>(random_() % 101), 0);
        return Setting(world, region, command_code::kSetOrderByte3, id, random_() % 4 == 0 ? 0x01 : 0x0F, 0);
    }
  }

 private:
  // A unit of a region at war with `region` (as the machine's player sees the relations now).
  const CUnitList* AnEnemyUnit(CWorld& world, int region) {
    std::vector<int> enemies;
    for (const auto& [other, ids] : fighters_)
      if (world.PlayerRegion(region)->working.warSet.Has(other)) enemies.push_back(other);
    if (enemies.empty()) return nullptr;
    const std::vector<uint32_t>& ids = fighters_.at(enemies[random_() % enemies.size()]);
    const CUnitList* enemy = world.FindUnitById(ids[random_() % ids.size()]);
    return enemy != nullptr && enemy->IsLive() ? enemy : nullptr;
  }

  uint32_t Near(CWorld& world, uint32_t hex, int spread) {
    const int column = HexColumn(hex) + static_cast<int>(random_() % (2 * spread + 1)) - spread;
    const int row = HexRow(hex) + static_cast<int>(random_() % (2 * spread + 1)) - spread;
    const int width = static_cast<int>(world.map.Width()), height = static_cast<int>(world.map.Height());
    return PackHexPosition(std::clamp(column, 0, width - 1), std::clamp(row, 0, height - 1));
  }

  bool Order(CWorld& world, int region, uint32_t id, uint32_t orderType, uint32_t target, uint32_t hex) {
    auto order = CGameCommand::Init(world, command_code::kIssueMoveOrder, region);
    order->rec.arg0 = hex;
    order->rec.arg1 = static_cast<int32_t>(id);
    order->rec.arg2 = static_cast<int32_t>(orderType);
    order->rec.arg3 = static_cast<int32_t>(target);
    order->rec.byte0 = 255;  // no stance
    return CGameCommand::Post(world, std::move(order), true);
  }

  bool Setting(CWorld& world, int region, uint32_t code, uint32_t id, int32_t a2, int32_t a3) {
    auto command = CGameCommand::Init(world, code, region);
    command->rec.arg1 = static_cast<int32_t>(id);
    command->rec.arg2 = a2;
    command->rec.arg3 = a3;
    return CGameCommand::Post(world, std::move(command), true);
  }

  std::mt19937 random_;
  const std::map<int, std::vector<uint32_t>>& fighters_;
};

// Two machines of the sample game on their game clocks, pacing off.
class WarOrdersLockstep : public ::testing::Test {
 protected:
  WarOrdersLockstep()
      : clocks([](CWorld& world) { ASSERT_EQ(BuildSampleWar(world), kResultOk); }, kDefaultTickWindow, kSeed) {}
  std::string Run(uint32_t ticks, uint32_t compareEvery) { return clocks.Run(ticks, compareEvery); }

 private:
  const ScopedGameFloatMode floatMode_;
  const ScopedWarOrders orders_;

 protected:
  LockstepClocks clocks;
  LockstepPair& pair = clocks.pair;
};

TEST_F(WarOrdersLockstep, SixtyDaysOfWarWithRandomOrdersFromBothMachinesRunAlike) {
  const std::map<int, std::vector<uint32_t>> fighters = FightersByRegion(pair.host());
  ASSERT_GE(fighters.size(), 4u);
  const Strengths before = FightingStrength(pair.host(), fighters);
  RandomOrders hostOrders(kSeed, fighters);
  RandomOrders peerOrders(kSeed + 1, fighters);
  const uint32_t firstTick = LoadCurrentTick(pair.host());
  int posted = 0;
  // The host's player plays region 1 and the computer's regions, the peer's region 2; each
  // declares its wars on the first tick and then orders a unit every few minutes.
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    const bool host = &world == &pair.host();
    if (tick == firstTick + 1)
      for (const auto& [from, to] : kWars) {
        if ((from == LockstepPair::kPeerRegion) == host) continue;
        auto declaration = CGameCommand::Init(world, command_code::kDeclareWar, from);
        declaration->rec.arg1 = to;
        ASSERT_TRUE(CGameCommand::Post(world, std::move(declaration), true));
      }
    if (tick % (host ? 5 : 7) != 0) return;
    RandomOrders& random = host ? hostOrders : peerOrders;
    int region = LockstepPair::kPeerRegion;
    if (host) region = tick % 2 == 0 ? LockstepPair::kHostRegion : 3 + static_cast<int>(tick / 5 % (kRegions - 2));
    posted += random.Post(world, region);
  };
  ASSERT_EQ(Run(kDays * kTicksPerDay, kCompareEvery), "");

  for (CWorld* world : {&pair.host(), &pair.peer()})
    for (const auto& [from, to] : kWars) EXPECT_TRUE(world->PlayerRegion(from)->confirmed.warSet.Has(to));
  const Strengths after = FightingStrength(pair.host(), fighters);
  EXPECT_GT(posted, static_cast<int>(kDays) * 100);
  // How much strength is lost depends also on the computer's own orders, which its threads give as
  // quickly as they think beside the clocks: the fighters end weaker, by however much.
  EXPECT_LT(after.total, before.total) << "losses";
  EXPECT_LT(after.units, before.units) << "destroyed units";
}

// The units are compared after every tick: a unit that differs on one machine is named at once, not
// at the next whole digest.
TEST_F(WarOrdersLockstep, AUnitThatDiffersIsNamedAtTheTickItDiffers) {
  ASSERT_EQ(Run(10, 1000), "");
  const uint32_t id = FightersByRegion(pair.peer()).at(LockstepPair::kPeerRegion).front();
  pair.peer().FindUnitById(id)->rec.strength -= 1.0f;
  const std::string difference = Run(1, 1000);
  EXPECT_NE(difference.find(": strength"), std::string::npos) << difference;
}

}  // namespace war_orders_lockstep_test
