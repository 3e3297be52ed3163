// The game speed in a network game: a pause and a speed change chosen on different machines, the
// second on its way while the first falls due or before it, change the speed at the same ticks on
// both machines and leave them at the same speed. (The speed is each machine's pace, outside the
// digest, so the test compares it tick by tick.)
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "command_world.h"
#include "lockstep_harness.h"
#include "world/command_codes.h"
#include "world/game_command.h"

namespace speed_lockstep_test {

constexpr uint32_t kStart = 100;
constexpr int32_t kRunning = 4;
constexpr int32_t kRaised = 16;

void PostSpeed(CWorld& world, int32_t speed) {
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, command_code::kSetGameSpeed);
  command->rec.arg1 = speed;
  ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
}

TEST(SpeedLockstep, APauseAndARaiseCrossingApplyAtTheirDueTicksOnBothMachines) {
  const uint32_t window = kTestTickWindow;
  const struct {
    const char* what;
    uint32_t pauseAt;  // the host pauses
    uint32_t raiseAt;  // the peer raises the speed
    int32_t last;
  } cases[] = {
      {"posted at the same tick", kStart + 2, kStart + 2, kRaised},
      {"the raise while the pause is on its way", kStart + 2, kStart + 2 + window - 1, kRaised},
      {"the pause while the raise is on its way", kStart + 3, kStart + 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LockstepPair pair(2, kStart);
    std::map<uint32_t, int32_t> hostSpeeds;
    std::map<uint32_t, int32_t> peerSpeeds;
    for (CWorld* world : {&pair.host(), &pair.peer()}) world->clockGate.StoreSpeed(world->gameState, kRunning);
    pair.tickWork = [&](CWorld& world, uint32_t tick) {
      const bool host = &world == &pair.host();
      if (host && tick == c.pauseAt) PostSpeed(world, 0);
      if (!host && tick == c.raiseAt) PostSpeed(world, kRaised);
      (host ? hostSpeeds : peerSpeeds)[tick] = world.gameState.gameSpeed;
    };
    ASSERT_EQ(pair.RunTicksTo(kStart + 4 * window), "");
    EXPECT_EQ(hostSpeeds, peerSpeeds);
    EXPECT_EQ(hostSpeeds.rbegin()->second, c.last);
    EXPECT_EQ(pair.peer().gameState.gameSpeed, c.last);
  }
}

}  // namespace speed_lockstep_test
