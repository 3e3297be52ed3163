// The command line's session over loopback: "-host" hosts and enters the hosting lobby; "-client"
// finds the host at its address and joins it; a client that finds no host in its time, or a host
// that cannot open its port, ends the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/command_line_session.h"
#include "gui/lobby_entry.h"
#include "net/net_stage.h"
#include "shell_support/loopback_peers.h"
#include "shell_support/recording_program_requests.h"
#include "shell_support/screen_harness.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

class CommandLineSession : public testing::Test {
 protected:
  CommandLineSession() { h.Write({.name = "LOB_MUL1", .objects = {{.name = "X"}}}); }
  ~CommandLineSession() override { CancelLobbyEntry(); }

  const uint16_t port = FreeUdpPort();
  RecordingProgramRequests requests;
  ScreenHarness h;
  CWorld hostWorld;
  RecordingPeer host{"Host", port, &hostWorld};
  RecordingPeer guest{"Guest", port, &h.world};
};

TEST_F(CommandLineSession, TheHostEntersItsLobbyAndTheClientJoinsIt) {
  ASSERT_TRUE(HostOrJoinFromCommandLine(h.gui, hostWorld, host.stage, network_role::kHost));
  EXPECT_TRUE(host.stage.connected);
  EXPECT_EQ(h.gui.sessionKind, lobby_mode::kHosting);
  EXPECT_TRUE(h.IsOpen("LOB_MUL1"));
  // The settings the joiners learn are this program's, as the menus' way to the lobby makes them.
  EXPECT_EQ(hostWorld.sessionSettings.programVersion, kSessionProgramVersion);
  EXPECT_EQ(hostWorld.sessionSettings.messageId, kSessionSettingsMessage);

  h.Find("LOB_MUL1")->Close(1);
  guest.stage.connectAddress = "127.0.0.1";
  ASSERT_TRUE(HostOrJoinFromCommandLine(h.gui, h.world, guest.stage, network_role::kClient));
  EXPECT_TRUE(guest.stage.connected);
  EXPECT_TRUE(LobbyEntryPending());
  EXPECT_TRUE(requests.calls.empty());
}

TEST_F(CommandLineSession, AClientThatFindsNoHostInItsTimeEndsTheProgram) {
  guest.stage.connectAddress = "127.0.0.1";
  EXPECT_FALSE(HostOrJoinFromCommandLine(h.gui, h.world, guest.stage, network_role::kClient, 300));
  EXPECT_FALSE(guest.stage.connected);
  EXPECT_EQ(requests.calls, std::vector<std::string>{"RequestQuit"});
}

TEST_F(CommandLineSession, AHostWhosePortIsTakenEndsTheProgram) {
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  EXPECT_FALSE(HostOrJoinFromCommandLine(h.gui, h.world, guest.stage, network_role::kHost));
  EXPECT_EQ(requests.calls, std::vector<std::string>{"RequestQuit"});
}

}  // namespace
