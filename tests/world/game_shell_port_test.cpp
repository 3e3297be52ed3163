// A world's port to the shell: the null port until another is set, one port for each world, and the
// set-up log that reaches the session log through it.
#include "world/game_shell_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recording_game_shell_port.h"
#include "world/game_end_message.h"
#include "world/world.h"

namespace game_shell_port_test {

using Calls = std::vector<std::string>;

TEST(WorldShellPort, AWorldAsksNothingOfAShellUntilItIsGivenAPort) {
  RecordingGameShellPort shell;
  CWorld world;
  EXPECT_FALSE(world.Port().InterfaceInGame());
  EXPECT_EQ(world.Port().SaveFolder(), "");
  world.SetPort(&shell);
  EXPECT_EQ(&world.Port(), &shell);
  world.SetPort(nullptr);  // back to the port that does nothing
  PostGameEndMessage(world, true);
  EXPECT_TRUE(shell.CallsOf("PostGameEvent").empty());
}

TEST(WorldShellPort, EachWorldAsksItsOwnShell) {
  RecordingGameShellPort firstShell, secondShell;
  CWorld first, second;
  first.SetPort(&firstShell);
  second.SetPort(&secondShell);
  PostGameEndMessage(first, true);
  PostGameEndMessage(second, false);
  EXPECT_EQ(firstShell.CallsOf("PostGameEvent"), Calls{"PostGameEvent(99)"});
  EXPECT_EQ(secondShell.CallsOf("PostGameEvent"), Calls{"PostGameEvent(98)"});
}

TEST(WorldShellPort, SetUpLinesReachTheSessionLogWholeThroughThePort) {
  RecordingGameShellPort shell;
  CWorld world;
  world.SetPort(&shell);
  const std::string name(600, 'x');  // longer than any line buffer
  world.setupLog->Line("Unit (%s) has lost its carrier\n", name.c_str());
  EXPECT_EQ(shell.CallsOf("WriteLogLine"), Calls{"WriteLogLine(Unit (" + name + ") has lost its carrier\n)"});
}

}  // namespace game_shell_port_test
