// A war in the sample game as a player makes it: Brenmark lets its units enter the ground of its
// enemies, declares war on its neighbour Sidrana by command and orders its land army to the border
// city of Cairne, and the clock runs. The armies meet at the city and fight over days: both sides
// lose strength, units are destroyed and leave the map, and Brenmark's units end up on the city hex Sidrana's units
// held.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "support/army_strength.h"
#include "support/manual_clock_machine.h"
#include "support/movement_world.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace sample_battle_test {

constexpr uint16_t kBrenmark = 30, kSidrana = 40;
constexpr int kCairneColumn = 52, kCairneRow = 12;
constexpr uint32_t kMoveOrder = 1;
constexpr int kDays = 20;

class SampleBattle : public ::testing::Test {
 protected:
  SampleBattle() {
    EXPECT_EQ(LoadSampleGame(world), kResultOk);
    RebuildUnitSchedules(world);  // as a new game's session start files them
    settings.pacing = false;
  }
  void Post(int region, uint32_t code, int32_t arg1, uint32_t hex = 0) {
    auto command = CGameCommand::Init(world, code, region);
    command->rec.arg1 = arg1;
    if (code == command_code::kIssueMoveOrder) {
      command->rec.arg2 = static_cast<int32_t>(kMoveOrder);
      command->rec.byte0 = 255;  // no stance
      command->rec.arg0 = hex;
    }
    ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
  }
  const ScopedGameFloatMode floatMode;
  const movement_world::ScopedMoveOrder moves;  // order 1 of the game's table: a plain move
  CWorld world;
  ClockSettings settings;
  ManualClockMachine machine;
};

TEST_F(SampleBattle, AnArmyOrderedIntoAnEnemyCityFightsItsDefendersForDays) {
  GameClock clock(world, machine, settings, ProgramClockSteps());
  clock.ResetDailyAccumulators();
  const int attacker = world.FindRegionById(kBrenmark)->regionNumber;
  const int defender = world.FindRegionById(kSidrana)->regionNumber;
  const uint32_t cairne = PackHexPosition(kCairneColumn, kCairneRow);
  Post(attacker, command_code::kSetPolicyFlag80, 1);  // units enter the ground of regions at war
  Post(attacker, command_code::kDeclareWar, defender);
  ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
  ASSERT_TRUE(world.PlayerRegion(attacker)->confirmed.warSet.Has(defender));

  const std::map<uint32_t, float> attackers = ArmyOf(world, attacker);
  const std::map<uint32_t, float> defenders = ArmyOf(world, defender);
  std::set<uint32_t> defended;  // Cairne and the defenders' other hexes
  for (const auto& [id, strength] : defenders) defended.insert(world.FindUnitById(id)->Position());
  ASSERT_TRUE(defended.count(cairne));
  int ordered = 0;
  for (const auto& [id, strength] : attackers) {
    if (world.FindUnitById(id)->rec.category != 0) continue;
    Post(attacker, command_code::kIssueMoveOrder, static_cast<int32_t>(id), cairne);
    ++ordered;
  }
  ASSERT_GE(ordered, 4);  // the infantry, the armour and the battery

  // No shot on the first day: the army is on its way.
  ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
  EXPECT_EQ(Total(Among(ArmyOf(world, defender), defenders)), Total(defenders));
  for (int day = 1; day < kDays; ++day) ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);

  const std::map<uint32_t, float> attackersAfter = Among(ArmyOf(world, attacker), attackers);
  const std::map<uint32_t, float> defendersAfter = Among(ArmyOf(world, defender), defenders);
  EXPECT_LT(Total(attackersAfter), Total(attackers));
  EXPECT_LT(Total(defendersAfter), Total(defenders));
  EXPECT_LT(defendersAfter.size(), defenders.size()) << "no defender was destroyed";
  for (const auto& [id, strength] : defenders)
    if (!defendersAfter.count(id)) {
      const CUnitList* lost = world.FindUnitById(id);
      EXPECT_TRUE(lost == nullptr || !lost->IsLive()) << std::hex << id << " left the map alive";
    }
  // The attackers stand in the city its defenders held.
  int inCairne = 0;
  for (const auto& [id, strength] : attackersAfter) inCairne += world.FindUnitById(id)->Position() == cairne ? 1 : 0;
  EXPECT_GT(inCairne, 0);
}

}  // namespace sample_battle_test
