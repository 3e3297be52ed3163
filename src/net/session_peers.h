#pragma once
// What a machine's session keeps beside its network object: the world it plays, the players of the
// session by id (with their flags, slots and names), the slot lock, the chat log and the notices for
// the window. One per CNetStage, so several machines run in one process.
//
// The network object reaches it through PeersOf. AttachSession makes it (program start, each test
// machine), DetachSession forgets it; the network object's transport must be quiet by then.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "net/chat_log.h"
#include "net/host_records.h"
#include "net/net_stage.h"
#include "world/net_slot.h"

class CNetStage;
class CWorld;
struct NetSlot;
struct NetworkRole;

// A notice about the session's players (a player left, the host's connection lost) and the
// platform tick count when it came.
struct SessionNotice {
  std::string text;
  uint32_t tick = 0;
};

class SessionPeers {
 public:
  SessionPeers(CNetStage& stage, CWorld& world) : stage(stage), world(world) {}

  CNetStage& stage;
  CWorld& world;  // its network slots, command queue, session settings and map information
  // The notices for the window (code, second parameter); nothing when empty. Any thread.
  std::function<void(uint32_t code, uint32_t param)> notify;
  // Guards every read and write of the world's slot table by the session (a leaf: nothing else is
  // taken while it is held, and nothing is sent).
  std::mutex slotLock;
  // The id of this machine's own player (0 until its created-player notice).
  std::atomic<uint32_t> localPlayerId{0};
  ChatLog chat;
  // The host's map information and settings as they arrive, until the window thread takes them.
  HostRecords hostRecords;
  // The world's network role and the object's slot table before the session was attached, given
  // back when it is detached.
  NetworkRole* roleBefore = nullptr;
  NetSlot* slotsBefore = nullptr;

  void Notify(uint32_t code, uint32_t param = 0) const {
    if (notify) notify(code, param);
  }

  // The players of the session (any thread).
  void AddPlayer(NetPlayerNode node);
  std::optional<NetPlayerNode> FindPlayer(uint32_t playerId) const;
  std::optional<NetPlayerNode> RemovePlayer(uint32_t playerId);
  void SetPlayerSlot(uint32_t playerId, int slot);
  int PlayerCount() const;
  // The id of the session's host, 0 while unknown.
  uint32_t HostPlayerId() const;

  // The last notice about the session's players, which the game's frame shows (any thread).
  void SetNotice(std::string text, uint32_t tick);
  std::optional<SessionNotice> LastNotice() const;

 private:
  mutable std::mutex playersLock_;
  std::map<uint32_t, NetPlayerNode> players_;
  mutable std::mutex noticeLock_;  // a leaf
  std::optional<SessionNotice> notice_;
};

// Makes (or makes afresh) the session state of a network object for `world`, and points the world's
// network role at the object.
SessionPeers& AttachSession(CNetStage& stage, CWorld& world);
// Forgets it; the world plays alone again.
void DetachSession(CNetStage& stage);
// The session state of an attached network object, or nothing.
SessionPeers* PeersOf(CNetStage& stage);
// The world's network slot table, copied under the session's slot lock while a session is attached
// (the network thread may replace the table at any moment); the world's own table otherwise.
std::array<NetSlot, kNetSlotCount> CopySlotTable(CNetStage& stage, const CWorld& world);
