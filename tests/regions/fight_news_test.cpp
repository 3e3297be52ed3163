// The news of a battle reaches the region that plays on this machine: the sample game at war, its
// armies sent at the nearest enemy, played on its clock for some days. The player's news list tells
// of the enemy units its forces destroyed and of its own units lost, in the scenario's own words.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "sim/clock_pacing.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "sim/session_start.h"
#include "support/manual_clock_machine.h"
#include "support/sample_war.h"
#include "support/scoped_float_mode.h"
#include "world/game_command.h"
#include "world/news_list.h"
#include "world/world.h"

namespace fight_news_test {

using namespace sample_war;

constexpr uint32_t kEnemyDestroyed = 399;
constexpr uint32_t kUnitLost = 459;
constexpr uint32_t kDays = 6;

TEST(FightNews, ThePlayerHearsOfTheUnitsItDestroysAndLoses) {
  const ScopedGameFloatMode floatMode;
  const ScopedWarOrders orders;
  CWorld world;
  ASSERT_EQ(BuildSampleWar(world), kResultOk);
  const int local = LocalRegionIndex(world);
  for (const auto& [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{4, 5}, std::pair{6, 7}}) SetAtWar(world, a, b);
  ASSERT_TRUE(local == 1 || local == 2 || local == 3) << "the player's region is at war";
  OrderAtTheNearestEnemy(world);
  world.sessionSettings.tickWindow = kDefaultTickWindow;
  world.gameState.daysPerBatch = 1;
  ApplySessionSettingsToGameState(world);
  ManualClockMachine machine;
  ClockSettings settings;
  settings.pacing = false;
  GameClock clock(world, machine, settings, ProgramClockSteps());
  clock.ResetDailyAccumulators();
  for (uint32_t tick = 0; tick < kDays * 1440; ++tick) {
    ASSERT_EQ(clock.RunMinuteTick(), ClockExit::kDone);
    if (world.gameState.ticksLeftInDay != 0) continue;
    clock.FinishDay();
    clock.AfterDayBatch();
    clock.ResetDailyAccumulators();
  }

  std::map<uint32_t, std::string> texts;
  world.news.ForEachItem(local, [&](CNewsList& item) {
    texts[item.rec.eventId] = item.GetText();
    return true;
  });
  ASSERT_TRUE(texts.count(kEnemyDestroyed)) << "an enemy unit destroyed";
  ASSERT_TRUE(texts.count(kUnitLost)) << "a unit of its own lost";
  EXPECT_EQ(texts[kEnemyDestroyed].rfind("Our forces have destroyed an enemy ", 0), 0u) << texts[kEnemyDestroyed];
  EXPECT_EQ(texts[kUnitLost].rfind("Our ", 0), 0u) << texts[kUnitLost];
}

}  // namespace fight_news_test
