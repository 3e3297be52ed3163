// Two machines of the sample game run 30 days on their game clocks, minute tick by minute tick: the
// due commands, the hex sweep, the scheduled actions, the staggered region steps, each day's end and
// each batch's, while both post random commands that reach the other late, by up to the tick window
// less 2 ticks. Their worlds must stay equal: their clocks and map cells after every tick, their
// whole digests after each of the first 60 ticks, then after every 720th tick and each day's end (a
// digest of the whole game costs as much as a few hundred ticks, and far more under the sanitizers).
// A day whose cabinets all work (every department filled, in charge and under standing orders)
// keeps the two machines' digests equal after every tick (every tenth in a sanitizer tree, the clocks,
// cells and units after each).
#include <gtest/gtest.h>

#include "random_command_stream.h"
#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/sample_game.h"
#include "support/sanitizer_tree.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "support/temp_folder.h"
#include "world/game_command.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace clock_lockstep_test {

constexpr uint32_t kDays = 30;
constexpr uint32_t kTicksComparedEach = 60;
constexpr uint32_t kCompareEvery = 720;
constexpr uint32_t kSeed = 29;
constexpr uint32_t kCabinetDayCompareEvery = kSanitizerTree ? 10 : 1;

TEST(ClockLockstep, TwoMachinesOfTheSampleGameStayEqualFor30DaysOfTicks) {
  const ScopedGameFloatMode floatMode;
  TempFolder saves;  // the multiplayer saves that random commands ask for go here
  const ScopedCurrentFolder inSaves{saves.path()};
  LockstepClocks clocks([](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, kSeed);
  LockstepPair& pair = clocks.pair;

  // The host posts for its own region and the computer's, the peer for its own, at odd rhythms.
  RandomCommandStream hostStream(kSeed);
  RandomCommandStream peerStream(kSeed + 1);
  int posted = 0;
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    const bool host = clocks.IsHost(world);
    if (tick % (host ? 7 : 11) != 0) return;
    RandomCommandStream& stream = host ? hostStream : peerStream;
    const int region = host ? (tick % 2 == 0 ? LockstepPair::kHostRegion : 3 + static_cast<int>(stream.Pick(5)))
                            : LockstepPair::kPeerRegion;
    if (CGameCommand::Post(world, stream.Next(world, region), true)) ++posted;
  };
  const uint32_t firstDay = pair.host().gameState.currentDay;
  ASSERT_EQ(clocks.Run(kTicksComparedEach), "");
  ASSERT_EQ(clocks.Run(kDays * kTicksPerDay - kTicksComparedEach, kCompareEvery), "");
  EXPECT_EQ(pair.host().gameState.currentDay, firstDay + kDays);
  EXPECT_GT(posted, 5000);
}

// Every department of every region at work under one of its leaders, with standing orders that
// move readiness, spending, conscription and research one way or the other.
void GiveWorkingCabinets(CWorld& world) {
  for (int number = 1; number <= world.HighestSlot(); ++number) {
    CRegion* region = world.PlayerRegion(number);
    if (!RegionIsActive(region, false)) continue;
    region->SelectLeader(world, true, nullptr);
    for (RegionState* state : {&region->confirmed, &region->working}) {
      state->settingRows[department::kDefence].orders = number % 2 == 0 ? 1u << 5 : (1u << 3) | (1u << 27);
      state->settingRows[department::kResearch].orders = number % 3 == 0 ? 0x2u : 0x4u;
    }
  }
}

TEST(ClockLockstep, ADayOfWorkingCabinetsKeepsTheDigestsEqualAfterEveryTick) {
  const ScopedGameFloatMode floatMode;
  TempFolder saves;
  const ScopedCurrentFolder inSaves{saves.path()};
  LockstepClocks clocks(
      [](CWorld& world) {
        ASSERT_EQ(LoadSampleGame(world), kResultOk);
        GiveWorkingCabinets(world);
      },
      kDefaultTickWindow, kSeed);
  LockstepPair& pair = clocks.pair;
  RandomCommandStream hostStream(kSeed);
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (clocks.IsHost(world) && tick % 13 == 0)
      CGameCommand::Post(world, hostStream.Next(world, LockstepPair::kHostRegion), true);
  };
  const float salaryBefore = pair.host().PlayerRegion(1)->confirmed.milSpendSalary;
  ASSERT_EQ(clocks.Run(kTicksPerDay, kCabinetDayCompareEvery), "");
  EXPECT_NE(pair.host().PlayerRegion(1)->confirmed.milSpendSalary, salaryBefore) << "the cabinets worked";
}

}  // namespace clock_lockstep_test
