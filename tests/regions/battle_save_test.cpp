// A game saved in the middle of a battle: the sample game at war, every army ordered to pursue the
// nearest enemy, played beside a twin until the fighting has cost strength (or until a destroyed
// unit's record waits for its reclaim), then saved by the saved-game writer. The file loads into a
// world equal to the twin that never saved, and every machine that loads it fights on alike: two
// loaded worlds play on for days, compared after every tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lockstep_harness.h"
#include "sim/clock_pacing.h"
#include "sim/clock_steps.h"
#include "sim/game_clock.h"
#include "sim/saved_game_load.h"
#include "sim/session_start.h"
#include "support/manual_clock_machine.h"
#include "support/sample_war.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "world/saved_game.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace battle_save_test {

using namespace sample_war;

constexpr uint32_t kDaysAfterLoad = kSanitizerTree ? 2 : 12;
constexpr uint32_t kTicksPerDay = 1440;
constexpr uint32_t kEveryTickAfterLoad = 120;  // whole digests after each of the first ticks after the load
constexpr uint32_t kCompareEvery = 60;         // then every hour of game time
constexpr uint32_t kMostTicksToBattle = 10 * kTicksPerDay;

// A world of the sample game at war on its game clock, days as the simulation thread runs them.
struct PlayedWorld {
  explicit PlayedWorld(std::unique_ptr<CWorld> made) : world(std::move(made)) {
    world->sessionSettings.tickWindow = kDefaultTickWindow;
    world->gameState.daysPerBatch = 1;
    ApplySessionSettingsToGameState(*world);
    clock = std::make_unique<GameClock>(*world, machine, Settings(), ProgramClockSteps());
    clock->ResetDailyAccumulators();
  }
  static ClockSettings Settings() {
    ClockSettings settings;
    settings.pacing = false;
    return settings;
  }
  void Tick() {
    ASSERT_EQ(clock->RunMinuteTick(), ClockExit::kDone);
    if (world->gameState.ticksLeftInDay != 0) return;
    clock->FinishDay();
    clock->AfterDayBatch();
    clock->ResetDailyAccumulators();
  }

  std::unique_ptr<CWorld> world;
  ManualClockMachine machine;
  std::unique_ptr<GameClock> clock;
};

std::unique_ptr<CWorld> SampleAtWar() {
  auto world = std::make_unique<CWorld>();
  EXPECT_EQ(BuildSampleWar(*world), kResultOk);
  for (const auto& [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{4, 5}, std::pair{6, 7}})
    SetAtWar(*world, a, b);
  OrderAtTheNearestEnemy(*world);
  return world;
}

// The first difference of the two worlds' digests as saved games; the digests' buffers are reused.
std::string Difference(CWorld& one, CWorld& two) {
  static WorldDigest mine, theirs;
  BuildWorldDigest(one, mine, DigestScope::kSavedGame);
  BuildWorldDigest(two, theirs, DigestScope::kSavedGame);
  return FirstDifference(mine, theirs);
}

// Plays the game and its twin until `saveNow` says so, saves the game, loads it twice, and plays the
// two loaded worlds on, compared after every tick.
void SaveInBattleAndPlayOn(bool (*saveNow)(CWorld& world, const Strengths& before)) {
  const ScopedGameFloatMode floatMode;
  const ScopedWarOrders orders;
  TempFolder saves;
  const ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  PlayedWorld game(SampleAtWar());
  PlayedWorld twin(SampleAtWar());
  const auto fighters = FightersByRegion(*game.world);
  const Strengths before = FightingStrength(*game.world, fighters);
  uint32_t ticks = 0;
  do {
    game.Tick();
    twin.Tick();
    ASSERT_LT(++ticks, kMostTicksToBattle) << "no battle";
  } while (!saveNow(*game.world, before));
  ASSERT_TRUE(SameClockCellsAndUnits(*game.world, *twin.world));

  const std::string folder = saves.path().string() + "/";
  ASSERT_EQ(WriteSavedGame(*game.world, "Battle", folder), kResultOk);
  auto loadedWorld = std::make_unique<CWorld>();
  auto loadedAgainWorld = std::make_unique<CWorld>();
  ASSERT_EQ(LoadSavedGame(*loadedWorld, "Battle", folder), kResultOk);
  ASSERT_EQ(LoadSavedGame(*loadedAgainWorld, "Battle", folder), kResultOk);
  PlayedWorld loaded(std::move(loadedWorld));
  PlayedWorld loadedAgain(std::move(loadedAgainWorld));
  ASSERT_EQ(Difference(*loaded.world, *twin.world), "") << "the loaded game is the game that was saved";
  const Strengths atSave = FightingStrength(*loaded.world, fighters);

  for (uint32_t tick = 1; tick <= kDaysAfterLoad * kTicksPerDay; ++tick) {
    loaded.Tick();
    loadedAgain.Tick();
    const bool due = tick <= kEveryTickAfterLoad || tick % kCompareEvery == 0;
    if (!due && SameClockCellsAndUnits(*loaded.world, *loadedAgain.world)) continue;
    ASSERT_EQ(Difference(*loaded.world, *loadedAgain.world), "") << "tick " << tick << " after the load";
    ASSERT_TRUE(due) << "tick " << tick << ": the clock, cells or units, not in the digest";
  }
  EXPECT_LT(FightingStrength(*loaded.world, fighters).total, atSave.total) << "the battle went on after the load";
}

TEST(BattleSave, AGameSavedInMidBattleLoadsAsItWasAndFightsOnAlikeWhereverItIsLoaded) {
  SaveInBattleAndPlayOn([](CWorld& world, const Strengths& before) {
    // The armies have lost a twentieth of their strength.
    return FightingStrength(world, FightersByRegion(world)).total < before.total * 0.95f;
  });
}

TEST(BattleSave, AGameSavedWhileADestroyedUnitAwaitsItsReclaimPlaysOnAlike) {
  SaveInBattleAndPlayOn([](CWorld& world, const Strengths&) { return HasDeadUnitAwaitingReclaim(world); });
}

}  // namespace battle_save_test
