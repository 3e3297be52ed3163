/*
 * Runs the lobby's slot table, which lives in the world and is changed under the session's
 * `slotLock`. The host's changes follow one pattern: alter a slot inside a short locked block,
 * leave the block, then call `BroadcastSlotTable`, which takes the same lock to encode and send
 * the table. The lock is not recursive, so calling it with the lock held would deadlock. On a
 * client the functions that change the table for others fail or do nothing, and `SetLocalReady`
 * sends a request to the host instead.
 */
#include "net/lobby_slots.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "net/game_messages.h"
#include "net/net_messages.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "platform/debug_trace.h"
#include "world/region.h"
#include "world/world.h"

namespace {

namespace state = net_slot_state;

bool InTable(int slot) { return slot >= 0 && slot < kNetSlotCount; }

void SetName(NetSlot& slot, std::string_view name) {
  // The whole field is zeroed first, so no tail of a longer old name remains and the cut name is
  // still terminated.
  std::memset(slot.name, 0, sizeof slot.name);
  // An empty view may hold no address at all, which memcpy must not be given.
  if (!name.empty()) std::memcpy(slot.name, name.data(), std::min(name.size(), sizeof slot.name - 1));
}

// Slot state and reported tick are read by the simulation and window threads without the slot lock.
void StoreState(NetSlot& slot, uint8_t value) {
  std::atomic_ref<uint8_t>(slot.state).store(value, std::memory_order_relaxed);
}

// Takes no lock itself; `ResetSlots` holds it around the whole loop.
void ClearSlot(NetSlot& slot) {
  StoreState(slot, state::kFree);
  slot.ready = 0;
  slot.reserved2 = 0;
  slot.region = 0;
  std::atomic_ref<uint32_t>(slot.lastReportedTick).store(0, std::memory_order_relaxed);
  slot.reserved12 = 0;
  slot.playerId = kNoNetPlayer;
  SetName(slot, {});
}

}  // namespace

void ResetSlots(CNetStage& stage, int localSlot) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return;
  // A number outside the table falls back to slot 0 before it is used as an index.
  if (!InTable(localSlot)) localSlot = 0;
  const std::lock_guard<std::mutex> hold(peers->slotLock);
  for (NetSlot& slot : peers->world.netSlots) ClearSlot(slot);
  stage.localSlot = localSlot;
  NetSlot& local = peers->world.netSlots[static_cast<size_t>(localSlot)];
  StoreState(local, state::kInUse);
  SetName(local, stage.playerName);
  local.playerId = 0;
}

void ResetSlotsForHosting(CNetStage& stage) {
  // `ResetSlots` takes and releases the slot lock, so it must return before the lock is taken
  // again below.
  ResetSlots(stage, 1);
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return;
  const std::lock_guard<std::mutex> hold(peers->slotLock);
  StoreState(peers->world.netSlots[0], state::kHostReserved);
  // While the local player id is still 0, slot 1 keeps the 0 that `ResetSlots` gave it.
  if (const uint32_t self = peers->localPlayerId.load()) peers->world.netSlots[1].playerId = self;
}

ResultCode AddPlayerToSlot(CNetStage& stage, uint32_t playerId, bool* slotFree) {
  SessionPeers* peers = PeersOf(stage);
  if (slotFree != nullptr) *slotFree = false;
  if (peers == nullptr || !stage.isHost) return kResultFail;
  // The player is looked up before the slot lock is taken, so an unknown id leaves the table
  // untouched.
  const std::optional<NetPlayerNode> node = peers->FindPlayer(playerId);
  if (!node) return kResultFail;
  int given = -1;
  {
    const std::lock_guard<std::mutex> hold(peers->slotLock);
    // Ends at the first free slot. After `ResetSlotsForHosting` slots 0 and 1 are not free, so the
    // first player to join gets slot 2.
    for (int i = 0; i < kNetSlotCount && given < 0; ++i) {
      NetSlot& slot = peers->world.netSlots[static_cast<size_t>(i)];
      if (slot.state != state::kFree) continue;
      StoreState(slot, state::kInUse);
      SetName(slot, node->name);
      slot.playerId = playerId;
      given = i;
    }
  }
  // A full table is not an error: the result is success and only `slotFree`, still false, tells
  // the caller.
  if (given < 0) return kResultOk;
  if (slotFree != nullptr) *slotFree = true;
  DebugTrace("player \"%s\" takes seat %d\n", node->name.c_str(), given);
  peers->SetPlayerSlot(playerId, given);
  // The player is sent its own slot number before the table that shows it seated there.
  SendGameMessage(stage, EncodeSlotMessage(net_message::kSlotAssignment, given), playerId, false);
  return BroadcastSlotTable(stage);
}

ResultCode RemovePlayerSlot(CNetStage& stage, int slot) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr || !stage.isHost || !InTable(slot)) return kResultFail;
  {
    const std::lock_guard<std::mutex> hold(peers->slotLock);
    NetSlot& freed = peers->world.netSlots[static_cast<size_t>(slot)];
    // Only a slot in use is freed, so the reserved slot 0 keeps its state; the table is sent in
    // either case.
    if (freed.state == state::kInUse) {
      StoreState(freed, state::kFree);
      freed.playerId = kNoNetPlayer;
      SetName(freed, {});
    }
  }
  return BroadcastSlotTable(stage);
}

ResultCode SetLocalReady(CNetStage& stage, bool ready) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr || !InTable(stage.localSlot)) return kResultFail;
  if (!stage.isHost) {
    // The client does not touch its own copy: the flag changes there when the host's table
    // arrives. With no host known (id 0) nothing is sent, and the result is still success.
    const uint32_t host = peers->HostPlayerId();
    if (host != 0)
      SendGameMessage(stage, EncodeSlotMessage(ready ? net_message::kReady : net_message::kNotReady, stage.localSlot),
                      host, false);
    return kResultOk;
  }
  {
    const std::lock_guard<std::mutex> hold(peers->slotLock);
    peers->world.netSlots[static_cast<size_t>(stage.localSlot)].ready = ready ? 1 : 0;
  }
  return BroadcastSlotTable(stage);
}

ResultCode SetSlotCountry(CNetStage& stage, int slot, int country) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr || !stage.isHost || !InTable(slot)) return kResultFail;
  {
    const std::lock_guard<std::mutex> hold(peers->slotLock);
    NetSlot& chosen = peers->world.netSlots[static_cast<size_t>(slot)];
    // The region is stored in a single byte.
    chosen.region = static_cast<uint8_t>(country);
    chosen.reserved2 = 0;
    chosen.ready = 0;
  }
  return BroadcastSlotTable(stage);
}

void ClearSlotChoices(CNetStage& stage) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr || !stage.isHost) return;
  for (int i = 1; i < kNetSlotCount; ++i) {
    {
      // The lock is held for one slot at a time, because the broadcast at the end of each pass
      // takes it again.
      const std::lock_guard<std::mutex> hold(peers->slotLock);
      NetSlot& slot = peers->world.netSlots[static_cast<size_t>(i)];
      slot.region = 0;
      slot.reserved2 = 0;
      slot.ready = 0;
    }
    BroadcastSlotTable(stage);
  }
}

ResultCode BroadcastSlotTable(CNetStage& stage) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr || !stage.isHost) return kResultFail;
  ResultCode result = kResultOk;
  {
    // Encoded and handed to the transport under the lock, so that tables leave in the order of the
    // changes they show whichever thread made them: a table taken before a change and sent after it
    // would undo the change on every peer.
    const std::lock_guard<std::mutex> hold(peers->slotLock);
    result = SendGameMessage(stage, EncodeSlotTable(peers->world.netSlots), 0, false);
  }
  // The host keeps the table: its own lobby only hears that it changed. (A copy of its own message
  // applied here would put back a table another thread had changed since.)
  peers->Notify(net_notice::kSlotTable);
  return result;
}

// Keeps two links in step: the slot's `region` and the region's `netSlot`. If slot 3 has region 5
// and takes region 7 from slot 4, region 5 ends with `netSlot` 0, slot 4 with region 0, and region
// 7 and slot 3 point to each other.
void AssignNetSlotToCountry(CNetStage& stage, int slot, int country) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr || slot <= 0 || country <= 0 || !InTable(slot)) return;
  CWorld& world = peers->world;
  CRegion* chosen = world.PlayerRegion(country);
  if (chosen == nullptr) return;
  const int before = world.netSlots[static_cast<size_t>(slot)].region;
  if (before != 0)
    if (CRegion* left = world.PlayerRegion(before)) left->netSlot = 0;
  // Read only after the slot's earlier region was unlinked: when a slot chooses the region it
  // already has, the holder is then 0 and the slot is not treated as a rival to itself.
  const int holder = static_cast<int>(chosen->netSlot);
  if (holder != 0 && InTable(holder) && world.netSlots[static_cast<size_t>(holder)].state == state::kInUse) {
    chosen->netSlot = 0;
    // The former holder is cleared before the new choice is stored, so no table sent from here
    // shows the region in both slots.
    SetSlotCountry(stage, holder, 0);
  }
  chosen->netSlot = static_cast<uint32_t>(slot);
  SetSlotCountry(stage, slot, country);
}
