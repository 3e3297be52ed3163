// Session objects talking over ENet on 127.0.0.1 in one process: a host and its joiners, each an
// object of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "net/net_stage.h"
#include "net/peer_session.h"
#include "net/wire_bytes.h"
#include "shell_support/loopback_peers.h"

namespace session_over_loopback_test {

using namespace std::chrono_literals;

// A message of the common form: its id, its size, then `extra` bytes.
std::vector<uint8_t> Message(uint32_t id, uint32_t value = 0) {
  // Three words of 4 bytes: the id at 0, the size at 4 and the value at 8. The size counts the
  // whole message, its first two words included, hence 12.
  WireWriter writer;
  writer.U32(id);
  writer.U32(12);
  writer.U32(value);
  return writer.bytes();
}

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
  // The offset must not exceed the buffer's size, as subspan does not check it. Offset 0 reads a
  // message's id and offset 8 the value given to Message.
  WireReader reader{std::span(bytes).subspan(offset)};
  return reader.U32();
}

// Ids as each peer knows them, sorted.
std::vector<uint32_t> PlayerIds(const CNetStage& stage) {
  std::vector<uint32_t> ids;
  for (const NetPlayerNode& node : stage.Players()) ids.push_back(node.playerId);
  return ids;
}

class SessionOverLoopback : public testing::Test {
 protected:
  void HostAndJoinTwo() {
    ASSERT_EQ(host.stage.HostSession(), kResultOk);
    ASSERT_EQ(first.JoinAt(port), kResultOk);
    ASSERT_EQ(second.JoinAt(port), kResultOk);
    // The host and the two joiners make 3. The first joiner is waited for too, because it entered
    // when only two players were there and hears of the third later. The second is not waited for
    // here, so a test that needs its full player list waits for it itself.
    ASSERT_TRUE(host.WaitFor([&] { return host.stage.playerCount == 3; }));
    ASSERT_TRUE(first.WaitFor([&] { return first.stage.playerCount == 3; }));
  }

  // Declared before the peers, which take it in their initializers; all three must share one port
  // for JoinAt to reach the host.
  uint16_t port = FreeUdpPort();
  RecordingPeer host{"Hostess", port};
  RecordingPeer first{"First", port};
  // 30 characters, so the cut at 15 shows: the peers know this player as "A name far long".
  RecordingPeer second{"A name far longer than fifteen", port};
};

TEST_F(SessionOverLoopback, ADirectedQueryListsTheHostWithItsPlayersAndLatency) {
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  EXPECT_EQ(host.stage.BoundPort(), port);  // "-port" is where the session listens
  first.stage.targetHostText = "127.0.0.1";
  ASSERT_EQ(first.stage.SetupSessionAddresses(1), kResultOk);
  ASSERT_TRUE(first.WaitFor([&] { return first.HasNotice(net_notice::kHostList); }));
  const std::vector<HostListRow> rows = first.stage.UpdateHostList();
  ASSERT_EQ(rows.size(), 1u);
  const std::string& line = rows[0].line;
  // The latency differs from run to run, so only the text before it and the "ms)" after it are
  // compared. rfind with position 0 matches at the very start of the line or not at all; 1 of 16
  // is the host alone.
  EXPECT_EQ(line.rfind("Hostess's game (1/16) (", 0), 0u) << line;
  EXPECT_EQ(line.substr(line.size() - 3), "ms)") << line;
}

TEST_F(SessionOverLoopback, APeerOfAnotherApplicationFindsNoHost) {
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  RecordingPeer stranger("Stranger", port);
  // Flipping all the bits of one byte makes the guid differ from the host's, whatever value that
  // byte had.
  stranger.stage.applicationGuid[0] ^= 0xFF;
  stranger.stage.Create(0);
  stranger.stage.enumRetryMs = 20;
  stranger.stage.targetHostText = "127.0.0.1";
  ASSERT_EQ(stranger.stage.SetupSessionAddresses(1), kResultOk);
  std::this_thread::sleep_for(200ms);  // ten queries
  EXPECT_TRUE(stranger.stage.UpdateHostList().empty());
  EXPECT_EQ(host.stage.playerCount.load(), 1);
}

TEST_F(SessionOverLoopback, JoinsCompleteAndEveryPeerKnowsEveryPlayer) {
  HostAndJoinTwo();
  // The player count and the recorded creation notices are separate results, so both are waited
  // for; each peer gets a notice for its own player as well, which makes three.
  for (RecordingPeer* peer : {&host, &first, &second})
    ASSERT_TRUE(peer->WaitFor([&] { return peer->stage.playerCount == 3 && peer->created.size() == 3; }));
  const std::vector<uint32_t> ids = PlayerIds(host.stage);
  ASSERT_EQ(ids.size(), 3u);
  // Vectors compare element by element, so the peers must list the players in the same order, not
  // merely hold the same set.
  EXPECT_EQ(PlayerIds(first.stage), ids);
  EXPECT_EQ(PlayerIds(second.stage), ids);
  for (const uint32_t id : ids) EXPECT_TRUE(id != 0 && id != 0xFFFFFFFF);
  // Every peer names the same host, and each its own local player.
  for (RecordingPeer* peer : {&host, &first, &second}) {
    EXPECT_EQ(peer->stage.hostPlayerId, host.stage.LocalPlayerId());
    EXPECT_TRUE(peer->stage.FindPlayer(peer->stage.LocalPlayerId())->flags & kPlayerLocal);
    EXPECT_TRUE(peer->stage.connected);
    EXPECT_EQ(peer->Locked([&] { return peer->created.size(); }), 3u);
  }
  EXPECT_TRUE(first.stage.PollConnectComplete());
  EXPECT_FALSE(first.stage.PollConnectComplete());  // once
  EXPECT_EQ(first.stage.connectResult.load(), kResultOk);
  // Names are cut to 15 characters on every peer; the host gave the joiners slots 2 and 3.
  const NetPlayerNode joiner = *host.stage.FindPlayer(second.stage.LocalPlayerId());
  EXPECT_EQ(joiner.name, "A name far long");
  EXPECT_EQ(first.stage.FindPlayer(second.stage.LocalPlayerId())->name, "A name far long");
  EXPECT_EQ(host.stage.FindPlayer(first.stage.LocalPlayerId())->slot, 2);
  EXPECT_EQ(joiner.slot, 3);
}

TEST_F(SessionOverLoopback, SendsReachTheirTargetsInOrderWithTheSendersId) {
  HostAndJoinTwo();
  const uint32_t firstId = first.stage.LocalPlayerId();
  const uint32_t secondId = second.stage.LocalPlayerId();
  const uint32_t hostId = host.stage.LocalPlayerId();
  constexpr uint32_t kCount = 300;
  // The first joiner to all, itself included; to the second only; the host to the second only.
  for (uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(first.stage.SendTo(kToAllPlayers, Message(0x20005, i), true), 0);
  ASSERT_EQ(first.stage.SendTo(secondId, Message(0x20001, 1), false), kResultOk);
  ASSERT_EQ(host.stage.SendTo(secondId, Message(0x20002, 2), false), kResultOk);
  // The second gets the 300 numbered messages, one more from the first joiner and one from the
  // host: 302. The host and the first joiner get the 300 only, the sender receiving its own
  // messages to all.
  ASSERT_TRUE(second.WaitFor([&] { return second.received.size() == kCount + 2; }));
  ASSERT_TRUE(host.WaitFor([&] { return host.received.size() == kCount; }));
  ASSERT_TRUE(first.WaitFor([&] { return first.received.size() == kCount; }));
  // Order holds from each sender to each receiver: the first joiner's numbered messages, then its
  // message to the second alone; the host's message comes from the host.
  for (RecordingPeer* peer : {&host, &first, &second}) {
    // The words are copied out under the lock and checked after it. The ASSERT macros return
    // without a value, so they could not stand in a lambda that returns the vector.
    const std::vector<uint32_t> fromFirst = peer->Locked([&] {
      std::vector<uint32_t> words;
      for (const auto& m : peer->received) {
        // The numbered reports by their number; the message to the second alone as 0xFFFF.
        if (m.sender == firstId) words.push_back(WordAt(m.bytes, 0) == 0x20005 ? WordAt(m.bytes, 8) : 0xFFFFu);
      }
      return words;
    });
    // Checked before the loop, which indexes the first 300 entries.
    ASSERT_GE(fromFirst.size(), kCount);
    for (uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(fromFirst[i], i) << "out of order";
    EXPECT_EQ(fromFirst.size(), peer == &second ? kCount + 1 : kCount);
    if (peer == &second) {
      EXPECT_EQ(fromFirst.back(), 0xFFFFu);  // the message to it alone, last
    }
  }
  second.Locked([&] {
    // Order holds per sender only: the host's message may arrive anywhere among the first
    // joiner's, so it is looked up by its sender and not by its place.
    const auto fromHost =
        std::find_if(second.received.begin(), second.received.end(), [&](const auto& m) { return m.sender == hostId; });
    ASSERT_NE(fromHost, second.received.end());
    EXPECT_EQ(WordAt(fromHost->bytes, 0), 0x20002u);
  });
  // The messages to the second alone went nowhere else.
  std::this_thread::sleep_for(50ms);
  // The earlier waits ended as soon as the count reached 300, so a stray extra message would show
  // only now, after the pause.
  EXPECT_EQ(host.Locked([&] { return host.received.size(); }), kCount);
  EXPECT_EQ(first.Locked([&] { return first.received.size(); }), kCount);
}

TEST_F(SessionOverLoopback, ReceivedBuffersUnderEightBytesAreIgnored) {
  HostAndJoinTwo();
  const std::vector<uint8_t> shortMessage(7, 0xAB);
  // The send itself succeeds, since it is the receiver that drops the buffer. Seven bytes is the
  // longest that is ignored, one short of the id and size words.
  ASSERT_EQ(first.stage.SendTo(host.stage.LocalPlayerId(), shortMessage, false), kResultOk);
  ASSERT_EQ(first.stage.SendTo(host.stage.LocalPlayerId(), Message(0x12004, 2), false), kResultOk);
  // Messages from one sender arrive in order, so once the 12-byte one is recorded the 7-byte one
  // has already been handled. A size of 1 therefore proves it was dropped, with no pause needed.
  ASSERT_TRUE(host.WaitFor([&] { return !host.received.empty(); }));
  host.Locked([&] {
    ASSERT_EQ(host.received.size(), 1u);  // the later, whole message only
    EXPECT_EQ(WordAt(host.received[0].bytes, 0), 0x12004u);
  });
}

TEST_F(SessionOverLoopback, SendsOutsideASessionFailAndSendNothing) {
  const std::vector<uint8_t> message = Message(0x20005);
  EXPECT_EQ(first.stage.SendTo(kToAllPlayers, message, true), kResultFail);  // never connected
  HostAndJoinTwo();
  first.stage.Close();
  EXPECT_EQ(first.stage.SendTo(kToAllPlayers, message, true), kResultFail);  // left
  std::this_thread::sleep_for(50ms);
  // A message to all would also come back to its sender, so the sender's own record must be empty
  // too.
  EXPECT_TRUE(host.Locked([&] { return host.received.empty(); }));
  EXPECT_TRUE(first.Locked([&] { return first.received.empty(); }));
}

TEST_F(SessionOverLoopback, AJoinIsRefusedAfterCloseToJoinsAsAFailedConnect) {
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  ASSERT_EQ(first.JoinAt(port), kResultOk);
  // The host must have counted the joiner before it closes: the limit drops to the players then
  // present, here 2, which leaves no room for a third.
  ASSERT_TRUE(host.WaitFor([&] { return host.stage.playerCount == 2; }));
  ASSERT_EQ(host.stage.CloseToJoins(), kResultOk);
  EXPECT_EQ(host.stage.maxPlayers.load(), 2u);
  // Everyone, the host included, gets the start message.
  for (RecordingPeer* peer : {&host, &first}) {
    ASSERT_TRUE(peer->WaitFor([&] {
      return std::any_of(peer->received.begin(), peer->received.end(),
                         [](const auto& m) { return WordAt(m.bytes, 0) == kStartMessageId; });
    }));
  }
  EXPECT_EQ(second.JoinAt(port), kResultJoinRefused);
  EXPECT_FALSE(second.stage.connected);
  EXPECT_EQ(second.stage.playerCount.load(), 0);
  // A refused join must leave no trace: no players, no connection, and no creation notice for the
  // window.
  EXPECT_TRUE(second.stage.Players().empty());
  EXPECT_EQ(second.stage.SendTo(kToAllPlayers, Message(0x20005), false), kResultFail);
  EXPECT_EQ(host.stage.playerCount.load(), 2);
  EXPECT_FALSE(second.Locked([&] { return second.HasNotice(net_notice::kPlayerCreated); }));
}

TEST_F(SessionOverLoopback, AJoinIsRefusedWhenTheSessionIsFull) {
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  host.stage.maxPlayers = 2;
  // Called after the limit is changed and before anyone joins. The limit counts the host, so with
  // 2 the first joiner fills the session and the second is refused.
  ASSERT_EQ(host.stage.UpdateSessionDescription(), kResultOk);
  ASSERT_EQ(first.JoinAt(port), kResultOk);
  EXPECT_EQ(second.JoinAt(port), kResultJoinRefused);
  EXPECT_TRUE(second.stage.Players().empty());
  EXPECT_EQ(host.stage.playerCount.load(), 2);
}

TEST_F(SessionOverLoopback, ALeaverGivesTheHostItsDestroyNotice) {
  HostAndJoinTwo();
  const uint32_t leaver = second.stage.LocalPlayerId();
  second.stage.Close();
  ASSERT_TRUE(host.WaitFor([&] { return host.destroyed.size() == 1; }));
  // The reason tells the ways of leaving apart: a player's own Close gives kLeftNormally, removal
  // by the host kLeftKicked, and the host's Close kLeftSessionTerminated.
  EXPECT_EQ(host.Locked([&] { return host.destroyed[0]; }), std::pair(leaver, kLeftNormally));
  EXPECT_EQ(host.stage.playerCount.load(), 2);
  ASSERT_TRUE(first.WaitFor([&] { return first.stage.playerCount == 2; }));
  EXPECT_FALSE(first.stage.FindPlayer(leaver));
}

TEST_F(SessionOverLoopback, TheHostCanRemoveAPlayer) {
  HostAndJoinTwo();
  const uint32_t removed = first.stage.LocalPlayerId();
  ASSERT_EQ(host.stage.DestroyPeer(removed), kResultOk);
  // The removed player gets the same notice as when the host goes away; only the host's record
  // names the kick.
  ASSERT_TRUE(first.WaitFor([&] { return first.HasNotice(net_notice::kSessionLost); }));
  EXPECT_FALSE(first.stage.connected);
  ASSERT_TRUE(second.WaitFor([&] { return second.stage.playerCount == 2; }));
  EXPECT_FALSE(host.stage.FindPlayer(removed));
  // at() throws on an empty list, so a missing notice fails the test instead of reading past the
  // end.
  EXPECT_EQ(host.Locked([&] { return host.destroyed.at(0); }), std::pair(removed, kLeftKicked));
}

TEST_F(SessionOverLoopback, TheHostsCloseGivesTheClientsHostConnectionLost) {
  HostAndJoinTwo();
  host.stage.Close();
  for (RecordingPeer* client : {&first, &second}) {
    ASSERT_TRUE(client->WaitFor([&] { return client->HasNotice(net_notice::kSessionLost); }));
    EXPECT_FALSE(client->stage.connected);
    EXPECT_TRUE(client->stage.sessionLost);
    EXPECT_EQ(client->Locked([&] { return client->lines.at(0); }), kHostConnectionLost);
    EXPECT_EQ(client->stage.SendTo(kToAllPlayers, Message(0x20005), false), kResultFail);
    // The list of players may still be emptying when the notice arrives, so the count is waited
    // for and not read at once.
    ASSERT_TRUE(client->WaitFor([&] { return client->stage.playerCount == 0; }));
  }
  // The host ended the session itself, so it must not be told that the connection to the host was
  // lost.
  EXPECT_TRUE(host.Locked([&] {
    return std::none_of(host.lines.begin(), host.lines.end(),
                        [](const std::string& l) { return l == kHostConnectionLost; });
  }));
}

TEST_F(SessionOverLoopback, TheHostsOwnPlayerIsReleasedOnceWhenTheSessionEnds) {
  HostAndJoinTwo();
  // Taken before Close, because the lookup at the end needs the id the player had during the
  // session.
  const uint32_t self = host.stage.LocalPlayerId();
  host.stage.Close();
  // Each player left once, the host's own included, and nothing is counted twice.
  EXPECT_EQ(host.stage.playerCount.load(), 0);
  EXPECT_TRUE(host.stage.Players().empty());
  host.Locked([&] {
    EXPECT_EQ(std::count_if(host.destroyed.begin(), host.destroyed.end(),
                            [](const auto& d) { return d.second == kLeftSessionTerminated; }),
              3);
  });
  EXPECT_FALSE(host.stage.FindPlayer(self));
}

TEST_F(SessionOverLoopback, NoCallbackRunsOnceCloseHasReturned) {
  std::atomic<bool> closed{false};
  std::atomic<int> lateCalls{0};
  std::atomic<int> calls{0};
  // Set before hosting, so no message can reach the recording handler first. It refers to this
  // test's locals, while the host outlives them, so the calls must have stopped before the test
  // returns.
  host.stage.onReceive = [&](uint32_t, std::span<const uint8_t>) {
    ++calls;
    std::this_thread::sleep_for(1ms);  // a handler still busy when Close begins
    // `closed` is set only after Close has returned, and is read here after the handler's sleep. A
    // handler that Close did not wait for would therefore find it true and be counted.
    if (closed) ++lateCalls;
  };
  HostAndJoinTwo();
  std::atomic<bool> sending{true};
  // Sends come about every 100 us while a handler takes at least 1 ms, so messages pile up and
  // Close is likely to meet a busy handler with more waiting.
  std::thread sender([&] {
    while (sending) {
      first.stage.SendTo(kToAllPlayers, Message(0x20005), false);
      std::this_thread::sleep_for(100us);
    }
  });
  // The deadline keeps the test from hanging when nothing arrives; the assertion after the loop
  // then reports it.
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (calls < 5 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
  ASSERT_GE(calls.load(), 5);
  host.stage.Close();
  closed = true;
  // The sender keeps running through this pause, so a callback still alive after Close would have
  // messages to run on.
  std::this_thread::sleep_for(50ms);
  sending = false;
  sender.join();
  EXPECT_EQ(lateCalls, 0);
}

TEST(PeerSession, AConnectToAClosedPortFailsWithItsCode) {
  PeerSession session(SessionGuid{}, PeerSessionEvents{});
  const auto start = std::chrono::steady_clock::now();
  // A free port has no listener, so nobody answers, and the code must differ from the one for a
  // host that refuses the join.
  EXPECT_EQ(session.Connect("127.0.0.1", FreeUdpPort(), "Nobody", 300), kResultNoResponse);
  // A loose bound, there to catch a connect that hangs and not to measure the timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_FALSE(session.InSession());
  EXPECT_EQ(session.SendTo(kToAllPlayers, Message(0x20005), false), kResultFail);
}

TEST(PeerSession, AnAddressWithoutAHostFailsAtOnce) {
  PeerSession session(SessionGuid{}, PeerSessionEvents{});
  EXPECT_EQ(session.Connect("", 1, "Nobody", 300), kResultBadAddress);
}

}  // namespace session_over_loopback_test
