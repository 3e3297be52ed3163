// Two machines of the sample game run 30 days on their game clocks, minute tick by minute tick: the
// due commands, the hex sweep, the scheduled actions, each day's end and each batch's, while both
// post random commands that reach the other late, by up to the tick window less 2 ticks. Their
// worlds must stay equal: their clocks and map cells after every tick, their whole digests after
// each of the first 60 ticks, then after every 720th tick and each day's end (a digest of the whole
// game costs as much as a few hundred ticks, and far more under the sanitizers).
#include <gtest/gtest.h>

#include "random_command_stream.h"
#include "sim/clock_pacing.h"
#include "support/lockstep_clocks.h"
#include "support/sample_game.h"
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

}  // namespace clock_lockstep_test
