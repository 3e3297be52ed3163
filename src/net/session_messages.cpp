#include "net/session_messages.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "net/chat_msg.h"
#include "net/lobby_slots.h"
#include "net/net_messages.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "world/world.h"

namespace {

namespace id = net_message;

constexpr uint32_t kSessionEndedReason = 3;

// A received table replaces the whole local one. The state and the reported tick are stored
// atomically: the simulation thread's lag test reads them without the slot lock.
void CopySlotTable(SessionPeers& peers, const NetSlotTable& table) {
  const std::lock_guard<std::mutex> hold(peers.slotLock);
  for (size_t i = 0; i < table.size(); ++i) {
    NetSlot& mine = peers.world.netSlots[i];
    const NetSlot& theirs = table[i];
    std::atomic_ref<uint8_t>(mine.state).store(theirs.state, std::memory_order_relaxed);
    mine.ready = theirs.ready;
    mine.reserved2 = theirs.reserved2;
    mine.region = theirs.region;
    mine.playerId = theirs.playerId;
    std::atomic_ref<uint32_t>(mine.lastReportedTick).store(theirs.lastReportedTick, std::memory_order_release);
    mine.reserved12 = theirs.reserved12;
    std::copy(std::begin(theirs.name), std::end(theirs.name), mine.name);
  }
}

ResultCode TakeReady(CNetStage& stage, SessionPeers& peers, std::span<const uint8_t> message, bool ready) {
  if (!stage.isHost) return kResultFail;
  const std::optional<int32_t> slot = DecodeSlotMessage(message);
  if (!slot) return kResultOk;
  {
    const std::lock_guard<std::mutex> hold(peers.slotLock);
    peers.world.netSlots[static_cast<size_t>(*slot)].ready = ready ? 1 : 0;
  }
  return BroadcastSlotTable(stage);
}

// The slot a player holds in this machine's table, 0 when none.
int SlotOfPlayer(SessionPeers& peers, const NetPlayerNode& node) {
  if (node.slot != 0) return node.slot;
  const std::lock_guard<std::mutex> hold(peers.slotLock);
  for (int i = 1; i < kNetSlotCount; ++i) {
    const NetSlot& slot = peers.world.netSlots[static_cast<size_t>(i)];
    if (slot.state == net_slot_state::kInUse && slot.playerId == node.playerId) return i;
  }
  return 0;
}

}  // namespace

ResultCode HandleNetMessage(CNetStage& stage, uint32_t senderId, std::span<const uint8_t> message) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return kResultFail;
  const std::optional<NetPlayerNode> sender = peers->FindPlayer(senderId);
  if (!sender) return kResultFail;
  const std::optional<MessageHeader> header = ReadMessageHeader(message);
  if (!header) return kResultOk;
  const bool fromHost = (sender->flags & kPlayerHost) != 0;
  switch (header->id) {
    case id::kSlotAssignment: {
      if (!fromHost) return kResultOk;
      if (stage.isHost) return kResultFail;
      if (const std::optional<int32_t> slot = DecodeSlotMessage(message))
        std::atomic_ref<int>(stage.localSlot).store(*slot);  // the lobby's window thread reads it meanwhile
      return kResultOk;
    }
    case id::kSlotTable:
      if (!fromHost) return kResultOk;
      if (const std::optional<NetSlotTable> table = DecodeSlotTable(message)) {
        CopySlotTable(*peers, *table);
        peers->Notify(net_notice::kSlotTable);
      }
      return kResultOk;
    case id::kReady:
      return TakeReady(stage, *peers, message, true);
    case id::kNotReady:
      return TakeReady(stage, *peers, message, false);
    case id::kStart:
      return stage.isHost ? kResultFail : kResultOk;
    case id::kChat:
      ReceiveChatPacket(stage, senderId, message);
      return kResultOk;
    default:
      return kResultOk;
  }
}

bool OnPlayerCreated(CNetStage& stage, uint32_t playerId, uint32_t flags, std::string_view name) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return true;
  peers->AddPlayer(NetPlayerNode{playerId, flags, 0, std::string(name)});
  const bool local = (flags & kPlayerLocal) != 0;
  if (local) peers->localPlayerId.store(playerId);
  if ((flags & kPlayerHost) != 0) stage.hostPlayerId = playerId;
  bool keep = true;
  if (stage.isHost && local) {
    // The host's own player: its slot (1) carries its id; it takes no joiner's slot.
    const std::lock_guard<std::mutex> hold(peers->slotLock);
    if (stage.localSlot >= 0 && stage.localSlot < kNetSlotCount)
      peers->world.netSlots[static_cast<size_t>(stage.localSlot)].playerId = playerId;
    peers->SetPlayerSlot(playerId, stage.localSlot);
  } else if (stage.isHost && stage.connected) {
    bool slotFree = false;
    AddPlayerToSlot(stage, playerId, &slotFree);
    if (!slotFree) {
      peers->RemovePlayer(playerId);
      keep = false;
    }
  }
  peers->Notify(net_notice::kPlayerCreated);
  return keep;
}

void OnPlayerDestroyed(CNetStage& stage, uint32_t playerId, uint32_t reason) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return;
  const std::optional<NetPlayerNode> node = peers->FindPlayer(playerId);
  if (!node) return;
  const int slot = SlotOfPlayer(*peers, *node);
  peers->RemovePlayer(playerId);
  if (slot != 0) {
    if (stage.isHost) {
      RemovePlayerSlot(stage, slot);
    } else {
      // The host's table will say so too; until it arrives the lag test must not wait for the player.
      const std::lock_guard<std::mutex> hold(peers->slotLock);
      NetSlot& gone = peers->world.netSlots[static_cast<size_t>(slot)];
      if (gone.playerId == playerId)
        std::atomic_ref<uint8_t>(gone.state).store(net_slot_state::kFree, std::memory_order_relaxed);
    }
  }
  // While the session lasts the notice shows on the game's frame; as it ends (every player leaves
  // then, this machine's own included) the notice of its end stays there.
  const auto notice = stage.connected ? ShowSessionNotice : ShowLocalMessage;
  if (reason == kSessionEndedReason)
    notice(stage, "Player %d (%s) left: the session ended.", slot, node->name.c_str());
  else
    notice(stage, "Player %d (%s) has left the game.", slot, node->name.c_str());
  if (slot != 0) peers->Notify(net_notice::kPlayerLeft, static_cast<uint32_t>(slot));
}
