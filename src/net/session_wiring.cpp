/*
 * Attaches the session state, then installs the handlers through which the transport reaches the
 * session layer and that layer sends. The attach comes first because the session's handlers look
 * up their state through PeersOf. They capture only the stage, by reference, so it must stay at
 * its address while they are in use.
 */
#include "net/session_wiring.h"

#include <span>
#include <string_view>
#include <utility>

#include "net/chat_msg.h"
#include "net/game_messages.h"
#include "net/net_stage.h"
#include "net/session_messages.h"
#include "net/session_peers.h"

SessionPeers& ConnectSessionLayers(CNetStage& stage, CWorld& world,
                                   std::function<void(uint32_t code, uint32_t second)> notify) {
  SessionPeers& peers = AttachSession(stage, world);
  peers.notify = notify;
  stage.postNotice = std::move(notify);
  stage.onReceive = [&stage](uint32_t sender, std::span<const uint8_t> message) {
    ReceiveNetMessage(stage, sender, message);
  };
  stage.onPlayerCreated = [&stage](NetPlayerNode& node) {
    return OnPlayerCreated(stage, node.playerId, node.flags, node.name) ? kResultOk : kResultFail;
  };
  stage.onPlayerDestroyed = [&stage](const NetPlayerNode& node, uint32_t reason) {
    OnPlayerDestroyed(stage, node.playerId, reason);
    return kResultOk;
  };
  stage.showLocalMessage = [&stage](std::string_view line) {
    // A string_view need not end in a zero, so its length goes along as the precision.
    ShowSessionNotice(stage, "%.*s", static_cast<int>(line.size()), line.data());
  };
  stage.connectedSession = [&stage](uint32_t target, std::span<const uint8_t> message) {
    stage.SendTo(target, message, false);
  };
  return peers;
}
