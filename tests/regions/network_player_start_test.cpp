// The host starting a joined player: the commands it posts run alike on both machines, and only the
// host posts them.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "lockstep_harness.h"
#include "regions/network_player_start.h"
#include "world/net_slot.h"

namespace network_player_start_test {

// A player joins to take region 3, which the host has run for the computer until now.
constexpr int kJoinedNetSlot = 2;
constexpr int kJoinedRegion = 3;
constexpr uint8_t kJoining = 1;

// The three control bytes of a region's confirmed copy.
std::array<uint8_t, 3> ControlBytes(CWorld& world, int region) {
  std::array<uint8_t, 3> bytes{};
  std::memcpy(bytes.data(), &world.PlayerRegion(region)->confirmed.policyRows[0].value, bytes.size());
  return bytes;
}

TEST(NetworkPlayerStart, TheHostsCommandsSetThePlayersRegionGoingOnBothMachines) {
  LockstepPair pair(3, 1000);
  CWorld& host = pair.host();
  NetSlot& slot = host.netSlots[kJoinedNetSlot];
  slot.state = kJoining;
  slot.region = kJoinedRegion;

  StartNetworkPlayer(pair.peer(), kJoinedNetSlot);  // not the host: nothing
  StartNetworkPlayer(host, 0);                    // slot 0 is never a network player
  EXPECT_EQ(host.commandQueue.Count(), 0);
  EXPECT_EQ(slot.state, kJoining);

  StartNetworkPlayer(host, kJoinedNetSlot);
  EXPECT_EQ(slot.state, net_slot_state::kClosed);
  ASSERT_EQ(pair.RunTicksTo(1020), "");
  for (CWorld* world : {&host, &pair.peer()}) {
    EXPECT_EQ(world->PlayerRegion(kJoinedRegion)->LoadStatus(), 3);
    EXPECT_EQ(ControlBytes(*world, kJoinedRegion), (std::array<uint8_t, 3>{100, 100, 100}));
  }
}

}  // namespace network_player_start_test
