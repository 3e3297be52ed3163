// The game frame's line about the network session: whom the clock waits for while it waits (the
// slots that lag at the current tick, by name and slot), else the last notice about the players for
// a while, and for good once the session is lost.
#include "screens/network_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/session_peers.h"
#include "shell_support/loopback_peers.h"
#include "world/command_clock.h"
#include "world/world.h"

namespace network_line_test {

constexpr uint32_t kTick = 1000;
constexpr uint32_t kWindow = 10;
constexpr uint32_t kNow = 500000;

class NetworkLineTest : public ::testing::Test {
 protected:
  NetworkLineTest() {
    peer.stage.multiplayer = true;
    StoreCurrentTick(world, kTick);
    world.gameState.tickWindow = kWindow;
    Seat(1, "Host", kTick);
  }

  void Seat(int slot, const char* name, uint32_t reported) {
    NetSlot& seat = world.netSlots[static_cast<size_t>(slot)];
    seat.state = net_slot_state::kInUse;
    std::strcpy(seat.name, name);
    seat.lastReportedTick = reported;
  }
  std::string Line(bool waiting, uint32_t now = kNow) { return NetworkLine(peer.stage, world, waiting, now); }

  CWorld world;
  RecordingPeer peer{"Host", FreeUdpPort(), &world};
};

TEST_F(NetworkLineTest, AWaitNamesThePlayersWhoLag) {
  Seat(2, "P1", kTick - kWindow + 1);  // one tick too far behind
  Seat(3, "P2", kTick - kWindow + 2);  // just within the window
  Seat(4, "P3", 0);
  EXPECT_EQ(Line(true), "Waiting for P1 (slot 2), P3 (slot 4).");
  // Caught up meanwhile: the wait is about to end.
  Seat(2, "P1", kTick);
  Seat(4, "P3", kTick);
  EXPECT_EQ(Line(true), "Waiting for the other players.");
}

TEST_F(NetworkLineTest, ANoticeShowsForAWhileAndForGoodOnceTheSessionIsLost) {
  EXPECT_EQ(Line(false), "");
  PeersOf(peer.stage)->SetNotice("Player 3 (P2) has left the game.", kNow - 1000);
  EXPECT_EQ(Line(false), "Player 3 (P2) has left the game.");
  EXPECT_EQ(Line(false, kNow - 1000 + kSessionNoticeShownMs), "");
  Seat(2, "P1", 0);
  EXPECT_EQ(Line(true), "Waiting for P1 (slot 2).") << "a wait comes before a notice";

  PeersOf(peer.stage)->SetNotice(kHostConnectionLost, kNow);
  peer.stage.sessionLost = true;
  EXPECT_EQ(Line(false, kNow + 10 * kSessionNoticeShownMs), kHostConnectionLost);
}

}  // namespace network_line_test
