// Hosting and joining through the menus' actions over loopback, in one process: the calls run off
// the window thread and end by a notice that the window thread handles; a joined machine's lobby
// opens when the host's map information has arrived, and a session lost meanwhile leaves the
// network session with no lobby opened.
#include "screens/session_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/lobby_entry.h"
#include "gui/ob_list_box.h"
#include "net/game_messages.h"
#include "net/net_stage.h"
#include "screens/game_interface.h"
#include "screens/session_actions.h"
#include "shell_support/loopback_peers.h"
#include "shell_support/recording_sound_back_end.h"
#include "shell_support/screen_harness.h"
#include "sound/sound_system.h"
#include "world/world.h"

namespace session_calls_test {

namespace id = session_action;

class SessionCalls : public testing::Test {
 protected:
  SessionCalls() {
    for (const char* name : {"FRAME", "LOB_MUL1"}) h.Write({.name = name, .objects = {{.name = "X"}}});
    h.Write(
        {.name = "T_MULTI", .objects = {{.name = "HOST", .action = id::kHost}, {.name = "JOIN", .action = id::kJoin}}});
    h.Open("T_MULTI");
  }
  ~SessionCalls() override {
    PendingSessionCall().Wait();
    PendingSessionCall().Finish();
    CancelLobbyEntry();
    h.ui.net = nullptr;
  }

  // Waits for the notice on the peer, then lets the window thread (this one) handle it.
  void Deliver(RecordingPeer& peer, uint32_t code) {
    ASSERT_TRUE(peer.WaitFor([&] { return peer.HasNotice(code); })) << code;
    HandleLobbyNotice(code);
  }

  // The host-list entry of the host at `port`, as the join list offers it.
  uint32_t FindHost(RecordingPeer& peer, uint16_t port) {
    peer.stage.port = port;
    peer.stage.targetHostText = "127.0.0.1";
    peer.stage.SetupSessionAddresses(1);
    std::vector<HostListRow> rows;
    peer.WaitFor([&] { return !(rows = peer.stage.UpdateHostList()).empty(); });
    return rows.empty() ? 0 : rows.front().entryId;
  }

  void CloseLobby() {
    if (h.IsOpen("LOB_MUL1")) h.Find("LOB_MUL1")->Close(1);
    h.Open("T_MULTI");
  }

  const uint16_t port = FreeUdpPort();
  ScreenHarness h;
  CWorld hostWorld;
  RecordingPeer host{"Host", port, &hostWorld};
  RecordingPeer guest{"Guest", port, &h.world};
};

// Host (which hides an earlier failure's status line), a second machine sees it in its host list,
// joins through the join action and enters the joining lobby once the host's map information has
// arrived.
TEST_F(SessionCalls, HostAndJoinThroughTheActionsEndInTheirLobbies) {
  h.ui.net = &host.stage;
  host.stage.statusCount = 1;  // an earlier failure's line
  h.Click("T_MULTI", "HOST");
  Deliver(host, net_notice::kSessionCallDone);
  EXPECT_TRUE(host.stage.connected);
  EXPECT_EQ(host.stage.statusCount, 0) << "a success hides the earlier failure";
  EXPECT_TRUE(host.stage.multiplayer);
  EXPECT_EQ(h.gui.sessionKind, lobby_mode::kHosting);
  EXPECT_TRUE(h.IsOpen("LOB_MUL1"));
  EXPECT_FALSE(h.IsOpen("FRAME")) << "the lobby takes the menu's place";

  CloseLobby();
  h.ui.net = &guest.stage;
  h.ui.selectedHostEntry = FindHost(guest, port);
  ASSERT_NE(h.ui.selectedHostEntry, 0u) << "the second machine sees the host in its host list";
  h.Click("T_MULTI", "JOIN");
  EXPECT_EQ(h.ui.selectedHostEntry, 0u);
  Deliver(guest, net_notice::kSessionCallDone);
  EXPECT_TRUE(guest.stage.connected);
  EXPECT_TRUE(LobbyEntryPending()) << "the lobby waits for the host's map information";
  EXPECT_FALSE(h.IsOpen("LOB_MUL1"));
  // The host's window thread answers the guest's request for the game chosen so far.
  const uint32_t joiner = PeersOf(guest.stage)->localPlayerId.load();
  ASSERT_TRUE(host.WaitFor([&] { return host.HasNotice(net_notice::kStateRequest, joiner); }));
  SendGameChoice(host.stage, hostWorld, joiner);
  Deliver(guest, net_notice::kMapInfo);
  EXPECT_FALSE(LobbyEntryPending());
  EXPECT_EQ(h.gui.sessionKind, lobby_mode::kJoining);
  EXPECT_TRUE(guest.stage.multiplayer);
  EXPECT_TRUE(h.IsOpen("LOB_MUL1"));
}

// A join whose host has gone waits for its answer off the window thread: the action returns at
// once, the menus go on working, and the failure arrives as a notice that plays the refusal sound
// and leaves a line on the session's status that says why.
TEST_F(SessionCalls, AJoinToAClosedPortFailsByNoticeWithAMessage) {
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  guest.stage.enumRetryMs = 1000;  // the entry outlives its host long enough to be joined
  const uint32_t entry = FindHost(guest, port);
  ASSERT_NE(entry, 0u);
  host.stage.Close();
  guest.stage.connectTimeoutMs = 2000;
  RecordingSoundBackEnd sounds;

  h.ui.net = &guest.stage;
  h.ui.selectedHostEntry = entry;
  h.Click("T_MULTI", "JOIN");
  EXPECT_TRUE(PendingSessionCall().Busy());
  EXPECT_FALSE(guest.Locked([&] { return guest.HasNotice(net_notice::kSessionCallDone); }))
      << "the join did not hold the window thread";
  h.Click("T_MULTI", "JOIN");  // nothing chosen now: nothing happens, and nothing waits
  h.Click("T_MULTI", "HOST");  // a second call waits for the first to end

  Deliver(guest, net_notice::kSessionCallDone);
  EXPECT_FALSE(guest.stage.connected);
  EXPECT_EQ(sounds.paths, std::vector<std::string>{"SOUNDS\\UI\\020.WAV"});
  EXPECT_EQ(guest.stage.statusCount, 1);
  EXPECT_EQ(guest.stage.statusText, kHostSilentText);
  EXPECT_FALSE(h.IsOpen("LOB_MUL1"));
  EXPECT_FALSE(PendingSessionCall().Busy());
}

// Join takes the game the host list shows chosen (its first, until the player picks one): the list
// chose it for him, and the button did nothing. With no game at all, the status line says so.
TEST_F(SessionCalls, JoinTakesTheGameTheListShowsChosenAndSaysWhenThereIsNone) {
  h.Write({.name = "T_JOIN",
           .objects = {{.name = "HOSTS", .action = 1501, .type = gui_type::kListBox, .flags = 0, .display = 1501},
                       {.name = "JOIN", .action = id::kJoin}}});
  h.Open("T_JOIN");
  h.ui.net = &guest.stage;
  h.ui.selectedHostEntry = 0;
  h.Click("T_JOIN", "JOIN");
  EXPECT_FALSE(PendingSessionCall().Busy());
  EXPECT_EQ(guest.stage.statusCount, 1);
  EXPECT_EQ(guest.stage.statusText, kNoGameToJoinText);

  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  ASSERT_NE(FindHost(guest, port), 0u);
  auto& hosts = dynamic_cast<Coblistbox&>(h.Object("T_JOIN", "HOSTS"));
  hosts.Owner()->RefreshObjectContent(&hosts);  // the list chooses its first game
  ASSERT_GT(hosts.GetValue(), 0);
  h.Click("T_JOIN", "JOIN");
  ASSERT_TRUE(PendingSessionCall().Busy());
  Deliver(guest, net_notice::kSessionCallDone);
  EXPECT_TRUE(guest.stage.connected);
}

// The address typed in the multiplayer menu (1512, committed by Enter) is kept as the last host's
// and asked at once, whatever the search before; an empty one asks the local network again.
TEST_F(SessionCalls, TheAddressTypedIsAskedForGames) {
  h.Write({.name = "T_ADDRESS",
           .objects = {{.name = "ADDRESS", .action = 1512, .type = gui_type::kEdit, .flags = 0, .textLength = 63}}});
  h.Open("T_ADDRESS");
  h.ui.net = &guest.stage;
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  guest.stage.port = port;
  guest.stage.localSearchAddress = "127.255.255.255";
  ASSERT_EQ(guest.stage.SetupSessionAddresses(0), kResultOk);

  h.Edit("T_ADDRESS", "ADDRESS", "127.0.0.1");
  EXPECT_EQ(guest.stage.lastHostAddress, "127.0.0.1");
  EXPECT_EQ(guest.stage.targetHostText, "127.0.0.1");
  ASSERT_TRUE(guest.WaitFor([&] { return !guest.stage.UpdateHostList().empty(); })) << "the host at the address";

  h.Edit("T_ADDRESS", "ADDRESS", "");
  EXPECT_EQ(guest.stage.targetHostText, "127.255.255.255");
  EXPECT_EQ(guest.stage.lastHostAddress, "");
}

// A joined machine that loses its host while it waits for the host's game leaves the network
// session and stays at the menu; the host's late map information opens nothing.
TEST_F(SessionCalls, ASessionLostWhileWaitingLeavesTheNetworkSession) {
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  h.ui.net = &guest.stage;
  h.ui.selectedHostEntry = FindHost(guest, port);
  h.Click("T_MULTI", "JOIN");
  Deliver(guest, net_notice::kSessionCallDone);
  ASSERT_TRUE(LobbyEntryPending());

  host.stage.Close();
  Deliver(guest, net_notice::kSessionLost);
  EXPECT_FALSE(LobbyEntryPending());
  EXPECT_FALSE(guest.stage.multiplayer);
  EXPECT_FALSE(guest.stage.connected);
  HandleLobbyNotice(net_notice::kMapInfo);
  EXPECT_FALSE(h.IsOpen("LOB_MUL1"));
}

// Entering the joining lobby without a connection leaves the network session at once.
TEST_F(SessionCalls, AJoiningLobbyWithoutAConnectionOpensNothing) {
  guest.stage.multiplayer = true;
  EnterLobby(h.gui, h.world, guest.stage, lobby_mode::kJoining);
  EXPECT_FALSE(LobbyEntryPending());
  EXPECT_FALSE(guest.stage.multiplayer);
  EXPECT_FALSE(h.IsOpen("LOB_MUL1"));
}

}  // namespace session_calls_test
