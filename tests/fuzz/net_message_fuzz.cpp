// Messages from the other machines of a session: the first byte picks the sender (even: the host's
// player, to a client; odd: a client's player, to the host), the rest is the message, which goes
// through the receive path (ReceiveNetMessage) into the session and game intakes and their decoders.
// Both machines are in a connected session (session messages are dropped outside one), their state
// made afresh for each input; what they send goes nowhere.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_world.h"
#include "net/game_messages.h"
#include "net/lobby_slots.h"
#include "net/net_stage.h"
#include "net/session_messages.h"
#include "net/session_peers.h"
#include "platform/message_pump.h"
#include "world/world.h"

namespace {

constexpr uint32_t kHostPlayer = 0x100;
constexpr uint32_t kClientPlayer = 0x101;

void SetUp(CNetStage& stage, CWorld& world, bool host) {
  AttachSession(stage, world);
  stage.connectedSession = [](uint32_t, std::span<const uint8_t>) {};
  stage.multiplayer = true;
  stage.isHost = host;
  stage.connected = true;
  world.commandQueue.Clear();
  world.sysCommandQueue.Clear();
  if (host) {
    ResetSlotsForHosting(stage);
    OnPlayerCreated(stage, kHostPlayer, kPlayerLocal | kPlayerHost, "Host");
    OnPlayerCreated(stage, kClientPlayer, 0, "Client");
  } else {
    ResetSlots(stage, 0);
    OnPlayerCreated(stage, kHostPlayer, kPlayerHost, "Host");
    OnPlayerCreated(stage, kClientPlayer, kPlayerLocal, "Client");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld hostWorld;
  static CWorld clientWorld;
  static CNetStage host;
  static CNetStage client;
  static const bool built = (BuildTwoRegionWorld(hostWorld), BuildTwoRegionWorld(clientWorld), true);
  (void)built;
  if (size == 0) return 0;
  SetUp(host, hostWorld, true);
  SetUp(client, clientWorld, false);
  const std::span<const uint8_t> message(data + 1, size - 1);
  if (data[0] % 2 == 0)
    ReceiveNetMessage(client, kHostPlayer, message);
  else
    ReceiveNetMessage(host, kClientPlayer, message);
  platform::MainPump().Reset();
  return 0;
}
