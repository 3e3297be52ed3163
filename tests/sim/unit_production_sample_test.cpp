// A unit's whole road in the sample game: Brenmark buys a line infantry unit at one of its bases by
// command, the end of each day builds on it until it is finished into the reserve.
#include <gtest/gtest.h>

#include <bit>

#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "support/manual_clock_machine.h"
#include "support/sample_depots.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace unit_production_sample_test {

constexpr uint16_t kBrenmark = 30;
constexpr int32_t kLineInfantry = 10;
constexpr float kStrength = 10.0f;
constexpr int kMostDays = 20;
constexpr uint32_t kBuilding = order_word15::kReserve | order_word15::kUnderRepair;

// The unit of `type` that `region` has under construction or just finished, or null.
CUnitList* BoughtUnit(CWorld& world, int region) {
  CUnitList* found = nullptr;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == region && unit.rec.typeNumber == kLineInfantry && unit.IsLive() &&
        (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0)
      found = &unit;
    return found == nullptr;
  });
  return found;
}

class SampleProduction : public ::testing::Test {
 protected:
  SampleProduction() {
    EXPECT_EQ(LoadSampleGame(world), kResultOk);
    RebuildUnitSchedules(world);  // as a new game's session start files them
    settings.pacing = false;
  }
  const ScopedGameFloatMode floatMode;
  CWorld world;
  ClockSettings settings;
  ManualClockMachine machine;
};

TEST_F(SampleProduction, ABoughtUnitIsFinishedAtTheEndOfADayIntoTheReserve) {
  GameClock clock(world, machine, settings, ProgramClockSteps());
  clock.ResetDailyAccumulators();
  const int buyer = world.FindRegionById(kBrenmark)->regionNumber;
  const uint32_t base = sample_depots::ReadyGroundBase(world, buyer);
  ASSERT_NE(base, 0u);
  CRegion& region = *world.PlayerRegion(buyer);
  for (int p = 0; p < 3; ++p) region.productRows[p].word[product_row::kStock] = 1e6f;

  auto buy = CGameCommand::Init(world, command_code::kCreateUnit, buyer);
  buy->rec.arg0 = base;
  buy->rec.arg1 = kLineInfantry;
  buy->rec.arg2 = std::bit_cast<int32_t>(kStrength);
  ASSERT_TRUE(CGameCommand::Post(world, std::move(buy), true));
  ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
  CUnitList* unit = BoughtUnit(world, buyer);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->rec.confirmedOrders.word[order_word::kDeployment], kBuilding);

  int days = 1;
  while (unit->rec.confirmedOrders.word[order_word::kDeployment] == kBuilding && days < kMostDays) {
    ASSERT_EQ(clock.RunBatch(), ClockExit::kDone);
    ++days;
  }
  EXPECT_EQ(unit->rec.confirmedOrders.word[order_word::kDeployment], order_word15::kReserve) << days << " days";
  EXPECT_GT(days, 2) << "built over days";
  EXPECT_GT(region.productionSpent, 0.0f) << "paid for";
  EXPECT_EQ(unit->Position(), base);
}

}  // namespace unit_production_sample_test
