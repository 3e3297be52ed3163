// The command line's session over loopback: "-host" hosts and enters the hosting lobby; "-client"
// shows the multiplayer menu while it finds the host at its address and joins it off the window
// thread; a client that finds no host in its time, or that the host refuses, stays in the menu whose
// status line says why; a host that cannot open its port ends the program.
#include "gui/command_line_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "gui/lobby_entry.h"
#include "net/net_stage.h"
#include "screens/session_calls.h"
#include "shell_support/loopback_peers.h"
#include "shell_support/recording_program_requests.h"
#include "shell_support/screen_harness.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace command_line_session_test {

class CommandLineSession : public testing::Test {
 protected:
  CommandLineSession() {
    for (const char* name : {"FRAME", "LOB", "LOB_MUL1"}) h.Write({.name = name, .objects = {{.name = "X"}}});
  }
  ~CommandLineSession() override {
    PendingSessionCall().Wait();
    PendingSessionCall().Finish();
    CancelLobbyEntry();
  }

  // The client's search and join ended: the window thread (this one) finishes it.
  void FinishClientCall() {
    ASSERT_TRUE(guest.WaitFor([&] { return guest.HasNotice(net_notice::kSessionCallDone); }, std::chrono::seconds(20)));
    HandleLobbyNotice(net_notice::kSessionCallDone);
  }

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
  EXPECT_TRUE(h.IsOpen("LOB")) << "the menu shows while the host is looked for";
  EXPECT_EQ(guest.stage.statusText, "Looking for the game at 127.0.0.1:" + std::to_string(port) + "...");
  ASSERT_NO_FATAL_FAILURE(FinishClientCall());
  EXPECT_TRUE(guest.stage.connected);
  EXPECT_EQ(guest.stage.statusCount, 0);
  EXPECT_TRUE(LobbyEntryPending());
  EXPECT_TRUE(requests.calls.empty());
}

// A failed join ends in the multiplayer menu, whose status line says why, and the program goes on.
TEST_F(CommandLineSession, AClientThatFindsNoHostOrIsRefusedStaysInTheMenuAndSaysWhy) {
  guest.stage.connectAddress = "127.0.0.1";
  ASSERT_TRUE(HostOrJoinFromCommandLine(h.gui, h.world, guest.stage, network_role::kClient, 300));
  ASSERT_NO_FATAL_FAILURE(FinishClientCall());
  EXPECT_FALSE(guest.stage.connected);
  EXPECT_TRUE(h.IsOpen("LOB"));
  EXPECT_GT(guest.stage.statusCount, 0) << "the status line shows";
  EXPECT_EQ(guest.stage.statusText, "No game answered at 127.0.0.1:" + std::to_string(port) + ".");

  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  ASSERT_EQ(host.stage.CloseToJoins(), kResultOk);
  guest.Locked([&] { guest.notices.clear(); });
  ASSERT_TRUE(HostOrJoinFromCommandLine(h.gui, h.world, guest.stage, network_role::kClient));
  ASSERT_NO_FATAL_FAILURE(FinishClientCall());
  EXPECT_FALSE(guest.stage.connected);
  EXPECT_EQ(guest.stage.statusText, kJoinRefusedText);
  EXPECT_TRUE(requests.calls.empty()) << "the program goes on";
}

TEST_F(CommandLineSession, AHostWhosePortIsTakenEndsTheProgram) {
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  EXPECT_FALSE(HostOrJoinFromCommandLine(h.gui, h.world, guest.stage, network_role::kHost));
  EXPECT_EQ(requests.calls, std::vector<std::string>{"RequestQuit"});
}

}  // namespace command_line_session_test
