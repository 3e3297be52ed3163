// Each world reads its own network role: two machines in one process stamp their system commands
// with the region of their own network slot, and only the one in a session holds a speed change
// back for the command's confirmed pass.
#include <gtest/gtest.h>

#include "command_world.h"
#include "data/game_options.h"
#include "world/game_speed.h"
#include "world/sys_command.h"

namespace network_role_test {

TEST(NetworkRole, EachWorldReadsItsOwnRole) {
  const GameOptions savedOptions = Options();
  Options().speedRateSlices = {0, 1, 2, 4, 8, 16, 32};
  CWorld session, alone;
  for (CWorld* world : {&session, &alone}) {
    BuildCommandWorld(*world, 3);
    world->netSlots[0].region = 1;
    world->netSlots[2].region = 3;
  }
  session.Net().multiplayer = true;
  session.Net().localSlot = 2;

  EXPECT_EQ(SysCommand(session, sys_command_code::kReportTick).rec.senderRegion, 3);
  EXPECT_EQ(SysCommand(alone, sys_command_code::kReportTick).rec.senderRegion, 1);

  SetGameSpeed(session, 3, false);
  SetGameSpeed(alone, 3, false);
  EXPECT_EQ(session.gameState.gameSpeed, 0);  // waits for the confirmed pass of its command
  EXPECT_EQ(alone.gameState.gameSpeed, 4);
  Options() = savedOptions;
}

}  // namespace network_role_test
