#pragma once
// The multiplayer session object: hosting and joining a session over the peer session layer, the
// players present, the host list of a search, and the notices the window thread must see. Each
// object is a session of its own (the program has one, NetStage(); tests run several in one
// process). Its role in the session (NetworkRole: multiplayer, host, local slot, the host's player)
// is what a world reads.
//
// Threads: the owner's thread (the window thread in the program) calls the operations; the peer
// session's service thread runs the hooks below and the notices. Close stops that thread before it
// lets go of anything the hooks use.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/host_list.h"
#include "net/peer_session.h"
#include "platform/result_codes.h"
#include "world/network_role.h"

class Coblistbox;
struct NetSlot;

// The names and the port that the settings and the command line give the session object.
struct NetSessionSettings {
  std::string playerName;         // at most 15 characters
  std::string sessionName;        // at most 259
  std::string lastHostAddress;    // at most 259
  std::string connectAddress;     // at most 259
  std::string preferredProvider;  // at most 259
  // Where a search of the local network asks: the limited broadcast unless the machine's settings
  // name another (a subnet's broadcast address; loopback's for games on this machine alone).
  std::string localSearchAddress = "255.255.255.255";
  uint32_t port = 0;              // "-port": the port hosted on and asked at; 0 = kDefaultSessionPort
  SessionGuid applicationGuid{};  // the application's identity: only peers with the same one meet
};

// One player of the session as this machine knows it. The session object owns it from the player's
// creation to its destruction; it is released once, there.
struct NetPlayerNode {
  uint32_t playerId = 0;
  uint32_t flags = 0;  // kPlayerHost, kPlayerLocal
  int slot = 0;        // network slot, 0 until one is given
  std::string name;    // at most 15 characters
};

// First parameters of the notices posted to the window thread (WM_APP).
namespace net_notice {
inline constexpr uint32_t kPlayerCreated = 3;
inline constexpr uint32_t kChatLine = 4;
inline constexpr uint32_t kSessionSettings = 5;
inline constexpr uint32_t kSlotTable = 6;
inline constexpr uint32_t kHostList = 7;
inline constexpr uint32_t kConnectComplete = 8;
inline constexpr uint32_t kMapInfo = 9;           // the host's map information arrived
inline constexpr uint32_t kSessionCallDone = 10;  // a host or join run off the window thread ended
// On the host: a joiner asks for the game chosen so far (second parameter: the joiner's player id).
inline constexpr uint32_t kStateRequest = 11;
inline constexpr uint32_t kPlayerLeft = 0x8001;  // second parameter: the player's slot
inline constexpr uint32_t kSessionLost = 0x8002;
}  // namespace net_notice

inline constexpr uint32_t kStartMessageId = 0x12006;
inline constexpr char kHostConnectionLost[] = "HOST CONNECTION LOST.";

class CNetStage : public NetworkRole, public NetSessionSettings {
 public:
  CNetStage() = default;
  ~CNetStage();
  CNetStage(const CNetStage&) = delete;
  CNetStage& operator=(const CNetStage&) = delete;

  NetSlot* slots = nullptr;  // the world's network slot table
  bool created = false;

  // Where sent game messages go (target player, 0 = all other players): the transport's send, which
  // the session layer uses only while `connected`; empty, nothing is sent. Set before any session.
  std::function<void(uint32_t target, std::span<const uint8_t> message)> connectedSession;

  // Hooks the owner installs before Create; they run on the service thread.
  // A notice for the window thread (WM_APP with these two parameters).
  std::function<void(uint32_t code, uint32_t second)> postNotice;
  // A line for this machine's chat log only.
  std::function<void(std::string_view line)> showLocalMessage;
  // Every received message of at least 8 bytes (a message id and a size) and its sender's player id,
  // whether a session is connected or not; loopback copies arrive here too.
  std::function<void(uint32_t senderId, std::span<const uint8_t> message)> onReceive;
  // A player of the session became known here: every player on every machine, this machine's own
  // included (the host's is created while hosting begins). The session layer seats it; a failure is
  // logged, and the host then sends the joiner away.
  std::function<ResultCode(NetPlayerNode& node)> onPlayerCreated;
  // A player left (or the session ended): the session layer frees its slot and tells the player.
  std::function<ResultCode(const NetPlayerNode& node, uint32_t reason)> onPlayerDestroyed;

  // State the service thread changes.
  std::atomic<bool> connected{false};    // a session is hosted or joined
  std::atomic<bool> sessionLost{false};  // the session ended (terminated, lost or closed here)
  std::atomic<bool> slotAssigned{false};
  std::atomic<bool> acceptingJoins{false};
  std::atomic<uint32_t> maxPlayers{0};
  std::atomic<int> playerCount{0};  // players present, the local one included
  std::atomic<ResultCode> connectResult{kResultOk};

  // Time limits (ms): a join that gets no answer; the interval between host queries; a host that
  // stops answering drops from the host list after 3 intervals.
  uint32_t connectTimeoutMs = 5000;
  uint32_t enumRetryMs = 1500;
  // How long a connection may stay without asking to join, and a joined peer silent, before it is
  // dropped (a silent peer holds every clock of a game meanwhile). Set before hosting or joining.
  SessionTimeouts timeouts;

  std::string targetHostText;  // where a directed search asks
  bool addressesRead = false;
  std::string hostNameText;
  std::vector<std::string> addressTexts;  // at most six
  // A line for the player about the session (why hosting or joining failed): the multiplayer menu's
  // status line shows statusText while statusCount is above 0. Window thread.
  std::string statusText;
  int statusCount = 0;

  // Makes a fresh peer session; any earlier one is closed first.
  ResultCode Create(int withLobby);
  // Hosts a session named sessionName on `port` (kDefaultSessionPort when 0), at most 16 players.
  ResultCode HostSession();
  // Joins the host of a host-list entry; waits for the host's answer. A refused join fails with
  // kResultJoinRefused and leaves this machine outside any session.
  ResultCode JoinSession(uint32_t hostEntryId);
  // True once after a join completed (whatever its result, in connectResult).
  bool PollConnectComplete();
  // The host admits no more players and tells everyone the game starts (message 0x12006).
  ResultCode CloseToJoins();
  // The host publishes its player limit.
  ResultCode UpdateSessionDescription();
  // Ends the session (the host terminates it) and stops the service thread; the host list stays.
  void Close();
  ResultCode Restart();

  // Sends a whole message, guaranteed and in order, to one player or to all (kToAllPlayers: every
  // player but this one; `loopback` adds this machine's own copy through onReceive). 0x80004005 and
  // nothing sent while no session is connected.
  ResultCode SendTo(uint32_t target, std::span<const uint8_t> message, bool loopback);
  // The host removes a player from the session.
  ResultCode DestroyPeer(uint32_t playerId);

  // Host search: joinMode 0 searches the local network (localSearchAddress), otherwise
  // targetHostText (or, when empty, the last host address) is asked.
  ResultCode SetupSessionAddresses(int joinMode);
  ResultCode StartHostEnum();
  void StopHostEnum();
  // Expires hosts that stopped answering and returns the live ones.
  std::vector<HostListRow> UpdateHostList();
  // The same, and fills `list` (when given) with a row per live host (its line, valued with its entry
  // id), keeping the selection and the scroll: with no host, one row of the no-host notice; else
  // the first row is selected when none is. While a search runs, one more row of one to four dots
  // that grow at each call. `lastLive` (when given) receives the last live entry's id, 0 with none.
  // Window thread. Returns 0.
  int UpdateHostList(Coblistbox* list, uint32_t* lastLive);
  std::optional<HostListEntry> FindHost(uint32_t entryId) const { return hostList_.Find(entryId); }
  // Reads this machine's name and addresses; returns the number of addresses.
  int GetLocalAddresses();

  // The port a hosted session listens on, or a search asks at.
  uint16_t SessionPort() const;
  // The port the session's socket is bound to (0 without one).
  uint16_t BoundPort() const { return peer_ ? peer_->BoundPort() : 0; }
  uint32_t LocalPlayerId() const { return peer_ ? peer_->LocalPlayerId() : 0; }
  std::optional<NetPlayerNode> FindPlayer(uint32_t playerId) const;
  std::vector<NetPlayerNode> Players() const;

  // The ready flag of this machine's own network slot (0 without a slot table or a slot outside it).
  uint8_t IsLocalSlotReady() const;
  // The player's name: at most 15 characters of the text.
  void SetShortText(std::string_view text);

 private:
  void OnPlayerCreated(const PeerPlayer& player);
  void OnPlayerDestroyed(const PeerPlayer& player, uint32_t reason);
  void OnReceive(uint32_t senderId, std::span<const uint8_t> message);
  void OnConnectComplete(ResultCode result);
  void OnSessionTerminated();
  void OnHostFound(const HostAnswer& answer);
  void Notify(uint32_t code, uint32_t second) const;
  void ShowLocalMessage(std::string_view line) const;

  std::unique_ptr<PeerSession> peer_;
  mutable std::mutex playerNodeLock_;
  std::map<uint32_t, NetPlayerNode> nodes_;
  HostList hostList_;
  std::atomic<bool> connectSignalled_{false};
  std::atomic<bool> enumerating_{false};
  int searchDots_ = 0;  // the host list's searching row: 0..3 for one to four dots (window thread)
};

// The program's network object.
CNetStage& NetStage();
