/*
 * Sends chat lines, and puts received lines and local notices into the session's chat log. Send
 * encodes a line once for a session and picks the slots by whether the game or the lobby is
 * showing; ReceiveChatPacket takes packets in and checks the sender against the slot table. Both
 * local messages and received lines end in AppendLine, which stamps the time, appends and only
 * then notifies. The log is reached through PeersOf, and a stage without peers shows nothing.
 */
#include "net/chat_msg.h"

#include <cstdarg>
#include <cstdio>
#include <optional>

#include "data/game_options.h"
#include "net/game_messages.h"
#include "net/net_messages.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "platform/session_log.h"
#include "platform/tick_count.h"
#include "world/game_shell_port.h"
#include "world/world.h"

namespace {

void AppendLine(SessionPeers& peers, int senderSlot, uint32_t recipients, std::string text) {
  peers.chat.Append(ChatLine{senderSlot, recipients, platform::GetTickCount(), std::move(text)},
                    Options().chatSaveHistory);
  peers.Notify(net_notice::kChatLine);
}

struct SlotAddress {
  bool inUse;
  uint32_t playerId;
};

// Copies the two fields under slotLock and releases it on return, so Send does not hold that lock
// while it sends. The slot must be a valid index of netSlots.
SlotAddress AddressOf(SessionPeers& peers, int slot) {
  const std::lock_guard<std::mutex> hold(peers.slotLock);
  const NetSlot& s = peers.world.netSlots[static_cast<size_t>(slot)];
  return {s.state == net_slot_state::kInUse, s.playerId};
}

// A send to one slot's player, or a delivery here when the slot's player is not known by id yet.
void SendToSlot(CNetStage& stage, const std::vector<uint8_t>& packet, uint32_t playerId, bool loopback) {
  // Player id 0 must not reach SendGameMessage, which takes target 0 as every other player.
  if (playerId != 0)
    SendGameMessage(stage, packet, playerId, loopback);
  else
    ReceiveChatPacket(stage, 0, packet);
}

}  // namespace

// The & 31 keeps the shift inside the mask's 32 bits; sender 3 with a mask of 0 gets 0x8.
CChatMsg::CChatMsg(int sender, uint32_t recipients, std::string line)
    : senderSlot(sender), recipientMask(recipients != 0 ? recipients : 1u << (sender & 31)), text(std::move(line)) {}

ResultCode CChatMsg::Send(CNetStage& stage, bool loopback) const {
  if (text.empty()) return kResultFail;
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return kResultOk;
  if (!stage.multiplayer) {
    const bool toHere = ((recipientMask >> (stage.localSlot & 31)) & 1) != 0;
    // The text goes in as an argument, so a percent sign typed by a player is not read as a
    // format.
    if (toHere || (senderSlot == stage.localSlot && loopback)) ShowLocalMessage(stage, "%s", text.c_str());
    return kResultOk;
  }
  const std::vector<uint8_t> packet = EncodeChatPacket(MakeChatPacket(senderSlot, recipientMask, text));
  if (peers->world.Port().InterfaceInGame()) {
    for (int slot = 1; slot < kNetSlotCount; ++slot) {
      const bool named = ((recipientMask >> slot) & 1) != 0;
      if (!named && !(loopback && slot == senderSlot)) continue;
      const SlotAddress address = AddressOf(*peers, slot);
      if (address.inUse) SendToSlot(stage, packet, address.playerId, loopback);
    }
    return kResultOk;
  }
  // The lobby: the host first, then everybody else in a slot.
  const uint32_t host = peers->HostPlayerId();
  if (host != 0) SendGameMessage(stage, packet, host, loopback);
  for (int slot = 1; slot < kNetSlotCount; ++slot) {
    const SlotAddress address = AddressOf(*peers, slot);
    // The host was served above and is left out here, or it would get the line twice; with no host
    // id known, nothing was sent above and every in-use slot is served.
    if (address.inUse && (host == 0 || address.playerId != host)) SendToSlot(stage, packet, address.playerId, loopback);
  }
  return kResultOk;
}

namespace {

// A line of a local message or notice, formatted to the chat's limit.
struct LocalLine {
  char text[kLocalMessageLimit + 1];
};

LocalLine FormatLocalLine(const char* format, va_list arguments) {
  LocalLine line;
  // The size passed includes the terminator, so a longer line is cut to 255 characters and still
  // ends properly.
  std::vsnprintf(line.text, sizeof line.text, format, arguments);
  return line;
}

void AppendLocalLine(CNetStage& stage, SessionPeers& peers, const char* line) {
  AppendLine(peers, stage.localSlot, 1u << (stage.localSlot & 31), line);
}

}  // namespace

void ShowLocalMessage(CNetStage& stage, const char* format, ...) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  const LocalLine line = FormatLocalLine(format, arguments);
  va_end(arguments);
  AppendLocalLine(stage, *peers, line.text);
}

void ShowSessionNotice(CNetStage& stage, const char* format, ...) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return;
  va_list arguments;
  va_start(arguments, format);
  const LocalLine line = FormatLocalLine(format, arguments);
  va_end(arguments);
  peers->SetNotice(line.text, platform::GetTickCount());
  SessionLog().LogLine("%s\n", line.text);
  AppendLocalLine(stage, *peers, line.text);
}

void ReceiveChatPacket(CNetStage& stage, uint32_t senderId, std::span<const uint8_t> message) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return;
  const std::optional<ChatPacket> packet = DecodeChatPacket(message);
  if (!packet) return;
  if (packet->senderSlot != 0 && AddressOf(*peers, packet->senderSlot).playerId != senderId) return;
  AppendLine(*peers, packet->senderSlot, packet->recipients, packet->text);
}
