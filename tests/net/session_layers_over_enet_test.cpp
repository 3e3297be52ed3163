// The session layer (slots, chat) over the real transport (ENet on 127.0.0.1), joined as the program
// joins them: a host and two clients, each with its own world.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "net/chat_msg.h"
#include "net/lobby_slots.h"
#include "net/session_peers.h"
#include "shell_support/loopback_peers.h"
#include "world/net_slot.h"
#include "world/world.h"

namespace session_layers_over_enet_test {

struct Machine {
  Machine(const std::string& name, uint16_t port) : peer(name, port, world.get()) {}
  // Declared before `peer`, whose constructor takes world.get(): members are built in declaration
  // order, so the world exists by then, and it outlives the peer that points to it.
  std::unique_ptr<CWorld> world = std::make_unique<CWorld>();
  RecordingPeer peer;

  // A copy of slot `i` of this machine's table, read under the session's slot lock.
  NetSlot Slot(int i) {
    SessionPeers& peers = *PeersOf(peer.stage);
    // Held only while one slot is copied, so two Slot calls in one condition may see the table at
    // two different moments.
    const std::lock_guard<std::mutex> hold(peers.slotLock);
    return world->netSlots[static_cast<size_t>(i)];
  }
  bool ChatHas(const std::string& text) {
    const auto lines = PeersOf(peer.stage)->chat.Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const ChatLine& l) { return l.text.find(text) != std::string::npos; });
  }
};

class SessionLayersOverEnet : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lobby's multiplayer choice, made before hosting and joining.
    for (Machine* m : {&host, &first, &second}) m->peer.stage.multiplayer = true;
    // The order of the joins decides the seats the tests count on: host 1, first 2, second 3. A
    // failed assertion here keeps the test body from running.
    ASSERT_EQ(host.peer.stage.HostSession(), kResultOk);
    ASSERT_EQ(first.peer.JoinAt(port), kResultOk);
    ASSERT_EQ(second.peer.JoinAt(port), kResultOk);
  }

  const uint16_t port = FreeUdpPort();
  Machine host{"Hostess", port};
  Machine first{"First", port};
  Machine second{"Second", port};
};

TEST_F(SessionLayersOverEnet, JoinersAreSeatedInOrderAndEveryTableAgrees) {
  const uint32_t ids[] = {host.peer.stage.LocalPlayerId(), first.peer.stage.LocalPlayerId(),
                          second.peer.stage.LocalPlayerId()};
  for (Machine* m : {&host, &first, &second}) {
    // Each machine learns of the others in its own time, so each table is polled; once slots 2 and
    // 3 hold the joiners' ids, the rest is checked without waiting.
    ASSERT_TRUE(m->peer.WaitFor([&] { return m->Slot(3).playerId == ids[2] && m->Slot(2).playerId == ids[1]; }))
        << m->peer.stage.playerName;
    EXPECT_EQ(m->Slot(1).playerId, ids[0]);
    EXPECT_EQ(m->Slot(2).state, net_slot_state::kInUse);
  }
  EXPECT_EQ(host.peer.stage.localSlot, 1);
  // A table that seats a player does not show that the player's own localSlot is set, so that is
  // waited for by itself.
  ASSERT_TRUE(first.peer.WaitFor([&] { return std::atomic_ref<int>(first.peer.stage.localSlot).load() == 2; }));
  ASSERT_TRUE(second.peer.WaitFor([&] { return std::atomic_ref<int>(second.peer.stage.localSlot).load() == 3; }));
}

TEST_F(SessionLayersOverEnet, ReadinessAndChatReachEveryPeer) {
  // SetLocalReady is given the stage and no slot, so the stage must know its own slot before the
  // call.
  ASSERT_TRUE(first.peer.WaitFor([&] { return std::atomic_ref<int>(first.peer.stage.localSlot).load() == 2; }));
  // Every table holds every player before the chat goes by slot.
  for (Machine* m : {&host, &first, &second})
    ASSERT_TRUE(m->peer.WaitFor([&] {
      return m->Slot(2).state == net_slot_state::kInUse && m->Slot(3).state == net_slot_state::kInUse;
    }));
  ASSERT_EQ(SetLocalReady(first.peer.stage, true), kResultOk);
  for (Machine* m : {&host, &second}) ASSERT_TRUE(m->peer.WaitFor([&] { return m->Slot(2).ready == 1; }));

  ASSERT_EQ(CChatMsg(2, kChatToEverybody, "over the wire").Send(first.peer.stage, false), kResultOk);
  for (Machine* m : {&host, &second}) EXPECT_TRUE(m->peer.WaitFor([&] { return m->ChatHas("over the wire"); }));
}

TEST_F(SessionLayersOverEnet, ALeaverFreesItsSlotOnTheHostAndTheWindowHears) {
  // Slot 3 must be seen in use first; otherwise a slot that was never filled would pass as freed.
  ASSERT_TRUE(host.peer.WaitFor([&] { return host.Slot(3).state == net_slot_state::kInUse; }));
  second.peer.stage.Close();
  // The slot and the chat line are read below without waiting, so the host must have freed the one
  // and added the other before it posts this notice.
  ASSERT_TRUE(host.peer.WaitFor([&] { return host.peer.HasNotice(net_notice::kPlayerLeft, 3); }));
  EXPECT_EQ(host.Slot(3).state, net_slot_state::kFree);
  EXPECT_TRUE(host.ChatHas("has left the game"));
  ASSERT_TRUE(first.peer.WaitFor([&] { return first.Slot(3).state == net_slot_state::kFree; }));
}

}  // namespace session_layers_over_enet_test
