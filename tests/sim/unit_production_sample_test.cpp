// A unit's whole road in the sample game: Brenmark buys a line infantry unit at one of its cities by
// command, ordered to deploy when ready; the end of each day builds on it until it is finished and
// deployed onto the city's hex; at war with Sidrana, it is ordered into the border city of Cairne,
// walks there and fights its defenders, who lose strength.
#include <gtest/gtest.h>

#include <bit>

#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "support/manual_clock_machine.h"
#include "support/movement_world.h"
#include "support/sample_depots.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace unit_production_sample_test {

constexpr uint16_t kBrenmark = 30, kSidrana = 40;
constexpr int kCairneColumn = 52, kCairneRow = 12;
constexpr int32_t kLineInfantry = 10;
constexpr float kStrength = 100.0f;        // a full unit, strong enough to reach the city and fire
constexpr int32_t kDeployWhenReady = 0x1;  // creation flag of command 272
constexpr uint32_t kMoveOrder = 1;
constexpr int kMostBuildingDays = 25;
constexpr int kMostMarchingDays = 30;
constexpr uint32_t kBuilding = order_word15::kReserve | order_word15::kUnderRepair;

// The line infantry unit `region` bought (alive or not), or null.
CUnitList* BoughtUnit(CWorld& world, int region, uint32_t base) {
  CUnitList* found = nullptr;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == region && unit.rec.typeNumber == kLineInfantry && unit.rec.strength == kStrength &&
        unit.Position() == base && (unit.rec.confirmedOrders.word[order_word::kDeployment] & kBuilding) == kBuilding)
      found = &unit;
    return found == nullptr;
  });
  return found;
}

// The strength of the region's live units on the hex that are no structures.
float StrengthOnHex(CWorld& world, int region, uint32_t hex) {
  float total = 0.0f;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == region && unit.IsLive() && !unit.IsStructure() && unit.Position() == hex)
      total += unit.rec.strength;
    return true;
  });
  return total;
}

class SampleProduction : public ::testing::Test {
 protected:
  SampleProduction() {
    EXPECT_EQ(LoadSampleGame(world), kResultOk);
    RebuildUnitSchedules(world);  // as a new game's session start files them
    settings.pacing = false;
  }
  void Post(int region, uint32_t code, int32_t arg1, uint32_t hex = 0, int32_t arg2 = 0, int32_t arg3 = 0) {
    auto command = CGameCommand::Init(world, code, region);
    command->rec.arg0 = hex;
    command->rec.arg1 = arg1;
    command->rec.arg2 = arg2;
    command->rec.arg3 = arg3;
    if (code == command_code::kIssueMoveOrder) command->rec.byte0 = 255;  // no stance
    ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
  }
  const ScopedGameFloatMode floatMode;
  const movement_world::ScopedMoveOrder moves;  // order 1 of the game's table: a plain move
  CWorld world;
  ClockSettings settings;
  ManualClockMachine machine;
};

TEST_F(SampleProduction, ABoughtUnitIsFinishedDeployedWalksAndFightsTheCitysDefenders) {
  GameClock clock(world, machine, settings, ProgramClockSteps());
  clock.ResetDailyAccumulators();
  const int buyer = world.FindRegionById(kBrenmark)->regionNumber;
  const int enemy = world.FindRegionById(kSidrana)->regionNumber;
  const uint32_t base = sample_depots::ReadyGroundBase(world, buyer);
  ASSERT_NE(base, 0u);
  CRegion& region = *world.PlayerRegion(buyer);
  for (int p = 0; p < 3; ++p) region.productRows[p].word[product_row::kStock] = 1e6f;

  Post(buyer, command_code::kCreateUnit, kLineInfantry, base, std::bit_cast<int32_t>(kStrength), kDeployWhenReady);
  ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
  CUnitList* unit = BoughtUnit(world, buyer, base);
  ASSERT_NE(unit, nullptr);
  const uint32_t id = unit->rec.id;

  int days = 1;
  while (unit->rec.confirmedOrders.word[order_word::kDeployment] != 0 && days < kMostBuildingDays) {
    ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
    ++days;
  }
  ASSERT_EQ(unit->rec.confirmedOrders.word[order_word::kDeployment], 0u) << "deployed after " << days << " days";
  EXPECT_GT(days, 2) << "built over days";
  EXPECT_GT(region.productionSpent, 0.0f);
  EXPECT_EQ(unit->Position(), base);
  EXPECT_EQ(unit->chainCell, static_cast<int64_t>(*world.map.CellIndexOf(base))) << "on its hex";

  const uint32_t cairne = PackHexPosition(kCairneColumn, kCairneRow);
  Post(buyer, command_code::kSetPolicyFlag80, 1);  // units enter the ground of regions at war
  Post(buyer, command_code::kDeclareWar, enemy);
  Post(buyer, command_code::kIssueMoveOrder, static_cast<int32_t>(id), cairne, static_cast<int32_t>(kMoveOrder));
  const float defenders = StrengthOnHex(world, enemy, cairne);
  ASSERT_GT(defenders, 0.0f);
  bool moved = false, hit = false;
  for (int day = 0; day < kMostMarchingDays && StrengthOnHex(world, enemy, cairne) == defenders; ++day) {
    ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
    const CUnitList* walker = world.FindUnitById(id);  // none once it is destroyed
    moved = moved || walker == nullptr || walker->Position() != base;
    hit = hit || walker == nullptr || walker->rec.strength < kStrength;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(hit) << "the city's defenders did not fire at it";
  EXPECT_LT(StrengthOnHex(world, enemy, cairne), defenders) << "it did not fire at the city's defenders";
}

}  // namespace unit_production_sample_test
