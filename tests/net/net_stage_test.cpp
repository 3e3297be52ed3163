#include "net/net_stage.h"

#include <gtest/gtest.h>

#include <array>

#include "shell_support/loopback_peers.h"
#include "world/net_slot.h"

namespace net_stage_test {

TEST(NetStage, TheLocalSlotsReadyFlagIsReadOnlyInsideTheTable) {
  CNetStage stage;
  EXPECT_EQ(stage.IsLocalSlotReady(), 0);  // no slot table
  std::array<NetSlot, kNetSlotCount> slots{};
  slots[3].ready = 1;
  stage.slots = slots.data();
  stage.localSlot = 3;
  EXPECT_EQ(stage.IsLocalSlotReady(), 1);
  for (const int outside : {-1, kNetSlotCount, 1000}) {
    stage.localSlot = outside;
    EXPECT_EQ(stage.IsLocalSlotReady(), 0) << outside;
  }
}

TEST(NetStage, TheShortTextKeepsAtMost15Characters) {
  CNetStage stage;
  stage.SetShortText("Commander of the Northern Fleet");
  EXPECT_EQ(stage.playerName, "Commander of th");
  stage.SetShortText("Ada");
  EXPECT_EQ(stage.playerName, "Ada");
}

}  // namespace net_stage_test

namespace net_stage_test {

// The multiplayer menu searches for games as it opens; hosting from there must still listen on the
// session's port, where the others ask.
// Tests search the local network at loopback's broadcast address, never beyond this machine.
constexpr char kLoopbackBroadcast[] = "127.255.255.255";

TEST(NetStage, AMachineThatSearchedForGamesHostsOnTheSessionPort) {
  const uint16_t port = FreeUdpPort();
  RecordingPeer host{"Host", port};
  host.stage.localSearchAddress = kLoopbackBroadcast;
  ASSERT_EQ(host.stage.SetupSessionAddresses(0), kResultOk);
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  EXPECT_EQ(host.stage.BoundPort(), port);
  RecordingPeer guest{"Guest", port};
  EXPECT_EQ(guest.JoinAt(port), kResultOk);
}

// A search of the local network asks the broadcast address the machine's settings give; the socket
// must be allowed to broadcast, which the system checks for any broadcast address, not only
// 255.255.255.255 (without it the queries were refused and no game was ever found).
TEST(NetStage, ASearchOfTheLocalNetworkFindsAGameByItsBroadcastAddress) {
  const uint16_t port = FreeUdpPort();
  RecordingPeer host{"Host", port};
  ASSERT_EQ(host.stage.HostSession(), kResultOk);
  RecordingPeer seeker{"Seeker", port};
  seeker.stage.localSearchAddress = kLoopbackBroadcast;
  ASSERT_EQ(seeker.stage.SetupSessionAddresses(0), kResultOk);
  EXPECT_EQ(seeker.stage.targetHostText, kLoopbackBroadcast);
  ASSERT_TRUE(seeker.WaitFor([&] { return !seeker.stage.UpdateHostList().empty(); }));
  const std::vector<HostListRow> hosts = seeker.stage.UpdateHostList();
  ASSERT_EQ(hosts.size(), 1u);
  EXPECT_EQ(seeker.stage.JoinSession(hosts.front().entryId), kResultOk);
}

}  // namespace net_stage_test
