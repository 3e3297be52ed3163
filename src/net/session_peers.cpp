/*
 * Keeps one SessionPeers per network object in a process-wide map, from attach to detach, and
 * implements that session's player list and last notice. AttachSession points the network object
 * at the world's slot table and the world at the network object; DetachSession undoes both. In
 * between, PeersOf leads from a CNetStage to the shared state. The map, the players and the notice
 * each have their own lock, while slotLock covers copying the slot table.
 */
#include "net/session_peers.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "net/net_stage.h"
#include "world/world.h"

namespace {

// The session states by network object. Attached and detached on the thread that sets the machine
// up; looked up by the transport's threads in between.
std::mutex attachedLock;
std::unordered_map<const CNetStage*, std::unique_ptr<SessionPeers>>& Attached() {
  static std::unordered_map<const CNetStage*, std::unique_ptr<SessionPeers>> attached;
  return attached;
}

}  // namespace

void SessionPeers::AddPlayer(NetPlayerNode node) {
  const std::lock_guard<std::mutex> hold(playersLock_);
  node.name.resize(std::min<size_t>(node.name.size(), 15));
  // A second notice for the same id replaces the whole record, its slot included.
  players_[node.playerId] = std::move(node);
}

std::optional<NetPlayerNode> SessionPeers::FindPlayer(uint32_t playerId) const {
  const std::lock_guard<std::mutex> hold(playersLock_);
  const auto found = players_.find(playerId);
  if (found == players_.end()) return std::nullopt;
  // A copy leaves the lock, so a later removal cannot pull the record from under the caller.
  return found->second;
}

std::optional<NetPlayerNode> SessionPeers::RemovePlayer(uint32_t playerId) {
  const std::lock_guard<std::mutex> hold(playersLock_);
  const auto found = players_.find(playerId);
  if (found == players_.end()) return std::nullopt;
  NetPlayerNode node = std::move(found->second);
  players_.erase(found);
  return node;
}

void SessionPeers::SetPlayerSlot(uint32_t playerId, int slot) {
  const std::lock_guard<std::mutex> hold(playersLock_);
  const auto found = players_.find(playerId);
  if (found != players_.end()) found->second.slot = slot;
}

int SessionPeers::PlayerCount() const {
  const std::lock_guard<std::mutex> hold(playersLock_);
  return static_cast<int>(players_.size());
}

uint32_t SessionPeers::HostPlayerId() const {
  const std::lock_guard<std::mutex> hold(playersLock_);
  for (const auto& [id, node] : players_)
    if ((node.flags & kPlayerHost) != 0) return id;
  return 0;
}

void SessionPeers::SetNotice(std::string text, uint32_t tick) {
  const std::lock_guard<std::mutex> hold(noticeLock_);
  notice_ = SessionNotice{std::move(text), tick};
}

std::optional<SessionNotice> SessionPeers::LastNotice() const {
  const std::lock_guard<std::mutex> hold(noticeLock_);
  return notice_;
}

SessionPeers& AttachSession(CNetStage& stage, CWorld& world) {
  const std::lock_guard<std::mutex> hold(attachedLock);
  auto& peers = Attached()[&stage];
  // On a repeated attach for the same world, world.net and stage.slots already point at the
  // session's own objects, so the values saved the first time are carried over; saving the current
  // ones would leave detach nothing to restore.
  NetworkRole* before = peers != nullptr ? peers->roleBefore : world.net;
  NetSlot* slotsBefore = peers != nullptr ? peers->slotsBefore : stage.slots;
  peers = std::make_unique<SessionPeers>(stage, world);
  peers->roleBefore = before;
  peers->slotsBefore = slotsBefore;
  stage.slots = world.netSlots.data();
  world.net = &stage;
  return *peers;
}

void DetachSession(CNetStage& stage) {
  // Declared outside the block so that the state outlives its map entry: the saved pointers are
  // read from it below, and it is destroyed after attachedLock is released.
  std::unique_ptr<SessionPeers> gone;
  {
    const std::lock_guard<std::mutex> hold(attachedLock);
    const auto found = Attached().find(&stage);
    if (found == Attached().end()) return;
    gone = std::move(found->second);
    Attached().erase(found);
  }
  gone->world.net = gone->roleBefore;
  stage.slots = gone->slotsBefore;
}

SessionPeers* PeersOf(CNetStage& stage) {
  const std::lock_guard<std::mutex> hold(attachedLock);
  const auto found = Attached().find(&stage);
  // The lock covers only the lookup; the pointer is good until the next attach or detach of this
  // stage, which destroys the object.
  return found == Attached().end() ? nullptr : found->second.get();
}

std::array<NetSlot, kNetSlotCount> CopySlotTable(CNetStage& stage, const CWorld& world) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr || &peers->world != &world) return world.netSlots;
  const std::lock_guard<std::mutex> hold(peers->slotLock);
  // The tick reports are stored without the lock (game_messages.cpp): each slot's is loaded alone.
  std::array<NetSlot, kNetSlotCount> copy;
  for (size_t i = 0; i < copy.size(); ++i) copy[i] = SnapshotNetSlot(world.netSlots[i]);
  return copy;
}
