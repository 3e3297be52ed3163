#pragma once
// What a machine's session keeps beside its network object: the world it plays, the players of the
// session by id (with their flags, slots and names), the slot lock, the chat log and the notices for
// the window. One per CNetStage, so several machines run in one process.
//
// The network object reaches it through PeersOf. AttachSession makes it (program start, each test
// machine), DetachSession forgets it; the network object's transport must be quiet by then.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "net/chat_log.h"

class CNetStage;
class CWorld;
struct NetSlot;
struct NetworkRole;

// Player flags of a created-player notice.
namespace net_player_flags {
inline constexpr uint32_t kLocal = 0x2;  // the player of this machine
inline constexpr uint32_t kHost = 0x4;   // the session's host
}  // namespace net_player_flags

// Codes of the window notices (WM_APP, first parameter) that the session posts.
namespace net_notice {
inline constexpr uint32_t kPlayerCreated = 3;
inline constexpr uint32_t kChatLine = 4;
inline constexpr uint32_t kSessionSettings = 5;
inline constexpr uint32_t kSlotTable = 6;
inline constexpr uint32_t kPlayerLeft = 0x8001;  // second parameter: the slot
}  // namespace net_notice

struct NetPlayerNode {
  uint32_t playerId = 0;
  uint32_t flags = 0;  // net_player_flags
  int slot = 0;        // its network slot once the host gave it one
  std::string name;    // at most 15 characters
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

 private:
  mutable std::mutex playersLock_;
  std::map<uint32_t, NetPlayerNode> players_;
};

// Makes (or makes afresh) the session state of a network object for `world`, and points the world's
// network role at the object.
SessionPeers& AttachSession(CNetStage& stage, CWorld& world);
// Forgets it; the world plays alone again.
void DetachSession(CNetStage& stage);
// The session state of an attached network object, or nothing.
SessionPeers* PeersOf(CNetStage& stage);
