// The sample game started as a new single-player game (its fresh-world set-up appoints every
// region's cabinet) and left alone by its player: the computer-led regions' AI passes run every few
// ticks on the clock's thread, as their threads would run them, and post their orders. After the
// days run, every computer region has acted on its own (its AI posted orders) and its money,
// production, research and forces have moved. The table of those values at each checkpoint is
// printed; VT_LEFT_ALONE_DAYS runs a longer game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "sim/ai_threads.h"
#include "sim/clock_steps.h"
#include "sim/first_day.h"
#include "sim/game_clock.h"
#include "sim/region_ai_pass.h"
#include "sim/session_setup.h"
#include "sim/session_start.h"
#include "support/manual_clock_machine.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "units/unit_schedule_rebuild.h"
#include "world/game_command.h"
#include "world/world.h"

namespace sample_left_alone_test {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr uint32_t kDays = 20;
#else
constexpr uint32_t kDays = 60;
#endif
constexpr uint32_t kPassEvery = 10;  // ticks: about the 50 ms of a thread at the clock's top speed

struct RegionValues {
  float treasury = 0;
  float production = 0;
  float research = 0;
  int techs = 0;
  int units = 0;
  float army = 0;
};

RegionValues ValuesOf(CWorld& world, const CRegion& region) {
  RegionValues values;
  values.treasury = region.treasury;
  values.production = region.confirmed.productionValue;
  values.research = region.researchScore;
  for (const TechRecord& tech : world.techs) values.techs += tech.knownBy.Has(region.regionNumber) ? 1 : 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner == region.regionNumber && unit.IsLive() && !unit.IsStructure()) ++values.units;
    return true;
  });
  values.army = region.popTotalArmy;
  return values;
}

// The clock's steps with the AI passes of the computer regions after every few unit ticks; the
// orders they post are counted by region and code.
class StepsWithAi final : public ClockSteps {
 public:
  explicit StepsWithAi(std::map<int, RegionAiState>& states) : states_(states) {}
  void Run(CWorld& world, ClockStep step, CRegion* region, int a, int b) override {
    ClockSteps::Run(world, step, region, a, b);
    if (step != ClockStep::kUnitTick || world.gameState.currentTick % kPassEvery != 0) return;
    for (auto& [slot, ai] : states_) RegionAiRunPass(world, slot, ai);
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      if (seen_.insert(command.rec.sequence).second && states_.count(command.rec.region) != 0)
        ++orders[command.rec.region][command.rec.code];
      return true;
    });
  }

  std::map<int, std::map<uint32_t, int>> orders;

 private:
  std::map<int, RegionAiState>& states_;
  std::set<uint32_t> seen_;
};

uint32_t DaysToRun() {
  const char* asked = std::getenv("VT_LEFT_ALONE_DAYS");
  const long days = asked != nullptr ? std::strtol(asked, nullptr, 10) : 0;
  return days > 0 ? static_cast<uint32_t>(days) : kDays;
}

void PrintTable(CWorld& world, const std::map<int, std::vector<RegionValues>>& rows, const std::vector<uint32_t>& days,
                const std::map<int, std::map<uint32_t, int>>& orders) {
  std::printf("| region | day | treasury | production | research score | techs | units | army |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (const auto& [slot, values] : rows) {
    for (size_t i = 0; i < values.size(); ++i)
      std::printf("| %s | %u | %.4g | %.4g | %.4g | %d | %d | %.4g |\n", world.PlayerRegion(slot)->name.c_str(),
                  days[i], values[i].treasury, values[i].production, values[i].research, values[i].techs,
                  values[i].units, values[i].army);
    std::printf("orders of %s by code:", world.PlayerRegion(slot)->name.c_str());
    if (const auto found = orders.find(slot); found != orders.end())
      for (const auto& [code, count] : found->second) std::printf(" %u x%d", code, count);
    std::printf("\n");
  }
}

TEST(SampleLeftAlone, EveryComputerRegionRunsItsOwnEconomyAndForces) {
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  ASSERT_GT(RebuildUnitSchedules(world), 0u);
  world.sessionSettings.tickWindow = kDefaultTickWindow;
  world.gameState.sweepStepsPerTick = 0;
  world.gameState.daysPerBatch = 1;
  ApplySessionSettingsToGameState(world);
  ApplyFreshWorldSetUp(world);
  RunFirstDay(world);

  // The AI's wall clock follows the game's ticks, so that the run repeats.
  std::map<int, RegionAiState> states;
  for (const int slot : AiThreadSlots(world)) {
    if (world.PlayerRegion(slot)->status != region_status::kActiveComputer) continue;
    RegionAiState& ai = states[slot];
    ai.wallMilliseconds = [&world] { return world.gameState.currentTick * 50; };
    RegionAiInit(world, slot, ai);
  }
  ASSERT_GE(states.size(), 2u);

  const uint32_t days = DaysToRun();
  const uint32_t every = days >= 360 ? days / 4 : days;
  std::map<int, std::vector<RegionValues>> rows;
  std::vector<uint32_t> checkpoints{0};
  for (const auto& [slot, ai] : states) rows[slot].push_back(ValuesOf(world, *world.PlayerRegion(slot)));

  const ScopedGameFloatMode floatMode;
  ManualClockMachine machine;
  ClockSettings settings;
  settings.pacing = false;
  StepsWithAi steps(states);
  GameClock clock(world, machine, settings, steps);
  for (uint32_t day = 1; day <= days; ++day) {
    ASSERT_EQ(clock.RunBatch(), ClockExit::kDone) << "day " << day;
    if (day % every == 0) {
      checkpoints.push_back(day);
      for (const auto& [slot, ai] : states) rows[slot].push_back(ValuesOf(world, *world.PlayerRegion(slot)));
    }
  }
  PrintTable(world, rows, checkpoints, steps.orders);

  for (const auto& [slot, values] : rows) {
    const std::string name = world.PlayerRegion(slot)->name;
    EXPECT_FALSE(steps.orders[slot].empty()) << name << " posted no order";
    EXPECT_NE(values.front().treasury, values.back().treasury) << name;
    EXPECT_NE(values.front().production, values.back().production) << name;
  }
}

}  // namespace sample_left_alone_test
