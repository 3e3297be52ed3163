// The lobby's slot table over the in-process loopback: a host and two clients see the same table,
// readiness and region choices travel through the host, a leaver frees its slot, a full session
// refuses the next player.
#include "net/lobby_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "loopback_session.h"
#include "net/game_messages.h"
#include "net/net_messages.h"
#include "net/session_messages.h"
#include "net/session_peers.h"
#include "support/sample_world.h"

namespace lobby_slots_test {

std::string NameOf(const CWorld& world, int slot) { return world.netSlots[static_cast<size_t>(slot)].name; }

class Lobby : public ::testing::Test {
 protected:
  Lobby() : s(3, BuildSampleWorld) {
    s.Host();
    EXPECT_TRUE(s.Join(1));
    EXPECT_TRUE(s.Join(2));
    s.Pump();
  }
  LoopbackSession s;
};

TEST_F(Lobby, TheHostSitsInSlot1AndJoinersIn2And3OnEveryMachine) {
  EXPECT_EQ(s[0].stage.localSlot, 1);
  EXPECT_EQ(s[1].stage.localSlot, 2);
  EXPECT_EQ(s[2].stage.localSlot, 3);
  for (int m = 0; m < 3; ++m) {
    SCOPED_TRACE(m);
    const CWorld& world = *s[m].world;
    EXPECT_EQ(world.netSlots[0].state, net_slot_state::kHostReserved);
    for (int slot = 1; slot <= 3; ++slot) {
      EXPECT_EQ(world.netSlots[static_cast<size_t>(slot)].state, net_slot_state::kInUse);
      EXPECT_EQ(NameOf(world, slot), "Player " + std::to_string(slot - 1));
      EXPECT_EQ(world.netSlots[static_cast<size_t>(slot)].playerId, s[slot - 1].playerId);
    }
    EXPECT_EQ(world.netSlots[4].state, net_slot_state::kFree);
    EXPECT_EQ(world.netSlots[4].playerId, kNoNetPlayer);
    EXPECT_EQ(s[m].peers->PlayerCount(), 3);
  }
}

TEST_F(Lobby, ReadyTogglesAndRegionChoicesReachEveryMachine) {
  ASSERT_EQ(SetLocalReady(s[1].stage, true), kResultOk);
  ASSERT_EQ(SetLocalReady(s[0].stage, true), kResultOk);
  s.Pump();
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(s[m].world->netSlots[1].ready, 1) << m;
    EXPECT_EQ(s[m].world->netSlots[2].ready, 1) << m;
    EXPECT_EQ(s[m].world->netSlots[3].ready, 0) << m;
  }
  ASSERT_EQ(SetLocalReady(s[1].stage, false), kResultOk);
  s.Pump();
  EXPECT_EQ(s[2].world->netSlots[2].ready, 0);

  // A region chosen by one slot and then by another moves, and the choice clears readiness.
  AssignNetSlotToCountry(s[0].stage, 2, 1);
  s.Pump();
  EXPECT_EQ(s[2].world->netSlots[2].region, 1);
  EXPECT_EQ(s[0].world->PlayerRegion(1)->netSlot, 2u);
  AssignNetSlotToCountry(s[0].stage, 3, 1);
  s.Pump();
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(s[m].world->netSlots[2].region, 0) << m;
    EXPECT_EQ(s[m].world->netSlots[3].region, 1) << m;
  }
  EXPECT_EQ(s[0].world->PlayerRegion(1)->netSlot, 3u);
  // Only the host sets a region.
  EXPECT_EQ(SetSlotCountry(s[1].stage, 2, 2), kResultFail);
}

// The host's table was written before the reports that crossed it on the way: a client keeps the
// later tick of a seat its player still holds (else its clock would wait for good for a report
// already received), and takes the host's tick where the host's is later or the seat changed hands.
TEST_F(Lobby, AClientKeepsTheLaterReportedTickOfASeatItsPlayerStillHolds) {
  CWorld& client = *s[1].world;
  client.netSlots[2].lastReportedTick = 600;  // its own report, come by loopback
  client.netSlots[3].lastReportedTick = 650;
  client.netSlots[4] = client.netSlots[3];  // a seat another player held here
  client.netSlots[4].lastReportedTick = 900;
  client.netSlots[4].playerId = 77;
  CWorld& host = *s[0].world;
  host.netSlots[2].lastReportedTick = 500;
  host.netSlots[3].lastReportedTick = 700;
  ASSERT_EQ(BroadcastSlotTable(s[0].stage), kResultOk);
  s.Pump();
  EXPECT_EQ(client.netSlots[2].lastReportedTick, 600u);
  EXPECT_EQ(client.netSlots[3].lastReportedTick, 700u);
  EXPECT_EQ(client.netSlots[4].lastReportedTick, 0u);
  EXPECT_EQ(client.netSlots[4].state, net_slot_state::kFree);
}

// The lobby's lists copy the table on the window thread while the network intake stores the tick
// reports that arrive, without the table's lock: the copy reads each tick whole, as it stands.
TEST_F(Lobby, TheWindowThreadCopiesTheTableWhileTickReportsArrive) {
  constexpr uint32_t kReports = 2000;
  std::thread intake([&] {
    for (uint32_t tick = 1; tick <= kReports; ++tick)
      ReceiveNetMessage(s[1].stage, s[0].playerId, EncodeTickReport({1, tick}));
  });
  uint32_t seen = 0;
  while (seen < kReports) {
    const uint32_t tick = CopySlotTable(s[1].stage, *s[1].world)[1].lastReportedTick;
    ASSERT_GE(tick, seen) << "a tick went back";
    seen = tick;
  }
  intake.join();
  EXPECT_EQ(CopySlotTable(s[1].stage, *s[1].world)[1].name, std::string(s[1].world->netSlots[1].name));
}

TEST_F(Lobby, ALeaverFreesItsSlotKeepingItsChoicesAndTheHostIsTold) {
  AssignNetSlotToCountry(s[0].stage, 3, 2);
  ASSERT_EQ(SetLocalReady(s[2].stage, true), kResultOk);
  s.Pump();
  s.Drop(2);
  s.Pump();
  for (int m = 0; m < 2; ++m) {
    const NetSlot& freed = s[m].world->netSlots[3];
    EXPECT_EQ(freed.state, net_slot_state::kFree) << m;
    EXPECT_EQ(freed.playerId, kNoNetPlayer) << m;
    EXPECT_EQ(freed.region, 2) << m;
    EXPECT_EQ(freed.ready, 1) << m;
    EXPECT_EQ(std::string(freed.name), "") << m;
  }
  EXPECT_NE(std::find(s[0].notices.begin(), s[0].notices.end(), std::make_pair(net_notice::kPlayerLeft, 3u)),
            s[0].notices.end());
  EXPECT_EQ(s[0].peers->chat.Lines().back().text, "Player 3 (Player 2) has left the game.");
  // The next joiner takes the freed slot.
  ASSERT_TRUE(s.Join(2));
  s.Pump();
  EXPECT_EQ(s[2].stage.localSlot, 3);
}

TEST_F(Lobby, OnlyALeaverInASlotIsNoticedAsLeftAndEveryLeaverIsNamedInChat) {
  // A client learns a newcomer's slot from the host's table; one who leaves before it comes has
  // slot 0, which names no seat to free or show as left.
  ASSERT_TRUE(OnPlayerCreated(s[1].stage, 0x3000, 0, "newcomer"));
  const struct {
    int machine;
    uint32_t leaver;
    const char* line;
    bool noticed;
    uint32_t slot;
  } cases[] = {
      {1, 0x3000, "Player 0 (newcomer) has left the game.", false, 0},
      {0, s[2].playerId, "Player 3 (Player 2) has left the game.", true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    s[c.machine].notices.clear();
    OnPlayerDestroyed(s[c.machine].stage, c.leaver, 0);
    EXPECT_EQ(s[c.machine].peers->chat.Lines().back().text, c.line);
    const auto left = [](const auto& notice) { return notice.first == net_notice::kPlayerLeft; };
    const auto found = std::find_if(s[c.machine].notices.begin(), s[c.machine].notices.end(), left);
    ASSERT_EQ(found != s[c.machine].notices.end(), c.noticed);
    if (c.noticed) {
      EXPECT_EQ(found->second, c.slot);
    }
  }
}

TEST(LobbySlots, AFullSessionRefusesTheNextPlayer) {
  LoopbackSession s(1);
  s.Host();
  // Slots 2..31 go to 30 players; the 31st finds none free.
  for (uint32_t id = 1; id <= 30; ++id) ASSERT_TRUE(OnPlayerCreated(s[0].stage, 0x1000 + id, 0, "joiner")) << id;
  EXPECT_FALSE(OnPlayerCreated(s[0].stage, 0x2000, 0, "one too many"));
  EXPECT_EQ(s[0].peers->PlayerCount(), 31);
  EXPECT_EQ(s[0].world->netSlots[31].playerId, 0x1000u + 30);
}

TEST(LobbySlots, ResettingNamesTheLocalSlotInsideTheTable) {
  LoopbackSession s(1);
  s[0].stage.playerName = "A name longer than fifteen";
  ResetSlots(s[0].stage, 40);
  EXPECT_EQ(s[0].stage.localSlot, 0);
  EXPECT_EQ(s[0].world->netSlots[0].state, net_slot_state::kInUse);
  EXPECT_EQ(s[0].world->netSlots[0].playerId, 0u);
  EXPECT_EQ(NameOf(*s[0].world, 0), "A name longer t");
  ResetSlots(s[0].stage, 5);
  EXPECT_EQ(s[0].world->netSlots[0].state, net_slot_state::kFree);
  EXPECT_EQ(s[0].world->netSlots[5].state, net_slot_state::kInUse);
  // A player without a name leaves the slot's name empty (the sanitizers watch the copy).
  s[0].stage.playerName.clear();
  ResetSlots(s[0].stage, 2);
  EXPECT_EQ(NameOf(*s[0].world, 2), "");
}

}  // namespace lobby_slots_test
