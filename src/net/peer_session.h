#pragma once
// The peer session under the multiplayer session object. One machine hosts, the others join it;
// every player has an id unique in the session (never 0 or 0xFFFFFFFF) that every peer knows;
// messages go guaranteed and in order to one player or to all, through the host, which relays them
// with the id of their sender. A join the host refuses fails the connect: the joiner never sees a
// session. The host also answers host queries (host_query.h) on its port, and an unjoined session
// can ask at one address or on the local network.
//
// ENet carries it. ENet is not thread-safe: one service thread owns the ENet host, from the first
// Host, Connect or EnumHosts until Close, and every other thread hands it its work through a queue.
// Every event callback runs on the service thread (Host's own player excepted, see there); none runs
// after Close returns. Each object is a session of its own, so one process can run several peers.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "net/host_query.h"
#include "platform/result_codes.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

inline constexpr uint32_t kToAllPlayers = 0;
inline constexpr uint16_t kDefaultSessionPort = 28960;
inline constexpr uint32_t kMaxPlayerNameLength = 15;

// How long the session waits for the other side (ms).
struct SessionTimeouts {
  // The host drops a connection that has not asked to join within this time: a connection that
  // never joins would otherwise hold one of the host's connections for ever.
  uint32_t joinRequestMs = 5000;
  // A joined connection that acknowledges nothing for this time is lost (ENet's own time-out is set
  // to it), on the host and on the joiner alike: a peer that answers again within it catches up.
  uint32_t silenceMs = 10000;
};

// Player flags.
inline constexpr uint32_t kPlayerLocal = 2;  // this machine's own player
inline constexpr uint32_t kPlayerHost = 4;   // the session's host

// Why a player left.
inline constexpr uint32_t kLeftNormally = 1;
inline constexpr uint32_t kLeftConnectionLost = 2;
inline constexpr uint32_t kLeftSessionTerminated = 3;
inline constexpr uint32_t kLeftKicked = 4;

// Failures of the session layer beyond the common ones.
inline constexpr ResultCode kResultJoinRefused = static_cast<ResultCode>(0x8015A001u);  // not accepting or full
inline constexpr ResultCode kResultNoResponse = static_cast<ResultCode>(0x8015A002u);   // nobody answered in time
inline constexpr ResultCode kResultBadAddress = static_cast<ResultCode>(0x8015A003u);   // the address has no host
inline constexpr ResultCode kResultNoSocket = static_cast<ResultCode>(0x8015A004u);     // the port could not be opened

struct PeerPlayer {
  uint32_t id = 0;
  uint32_t flags = 0;
  std::string name;  // at most 15 characters
};

// A host's answer to a query, as the asker sees it.
struct HostAnswer {
  SessionAnswer session;
  std::string address;  // "a.b.c.d" of the host
  uint16_t port = 0;
  uint32_t latencyMs = 0;
};

// What the session tells its owner; every member may be left empty.
struct PeerSessionEvents {
  std::function<bool()> admitJoiner;  // the host: may one more player join now?
  std::function<void(const PeerPlayer& player)> playerCreated;
  std::function<void(const PeerPlayer& player, uint32_t reason)> playerDestroyed;
  // A message and its sender's id; the bytes are valid during the call.
  std::function<void(uint32_t senderId, std::span<const uint8_t> bytes)> received;
  std::function<void(ResultCode result)> connectComplete;
  std::function<void()> sessionTerminated;  // the session ended: the host ended it or was lost
  std::function<void(const HostAnswer& answer)> hostFound;
};

class PeerSession {
 public:
  // A session of the application `application`: joins and queries of another application are refused.
  PeerSession(const SessionGuid& application, PeerSessionEvents events);
  ~PeerSession();
  PeerSession(const PeerSession&) = delete;
  PeerSession& operator=(const PeerSession&) = delete;

  // Hosts a session on `port` (0: any free port) of every local address. The host's own player is
  // created (playerCreated, on the calling thread) before the service thread starts.
  ResultCode Host(std::string_view sessionName, uint32_t maxPlayers, std::string_view playerName, uint16_t port);
  // Joins the session at address:port; waits until the host accepted (0), refused
  // (kResultJoinRefused) or `timeoutMs` passed without an answer (kResultNoResponse). The joiner's
  // players are all created before it returns. Never called on the service thread.
  ResultCode Connect(std::string_view address, uint16_t port, std::string_view playerName, uint32_t timeoutMs);
  // Queues `bytes` (copied now) for `target` (a player id, or kToAllPlayers: every player but this
  // one); with `loopback` this machine's own player gets a copy through the same receive callback.
  // 0x80004005 and nothing sent while no session is hosted or joined.
  ResultCode SendTo(uint32_t target, std::span<const uint8_t> bytes, bool loopback);
  // The host removes a player from the session.
  ResultCode DestroyPeer(uint32_t playerId);
  // The host ends the session for every player.
  ResultCode Terminate();
  // The player limit the host admits by and answers queries with.
  void SetMaxPlayers(uint32_t maxPlayers) { maxPlayers_.store(maxPlayers); }
  // The time-outs of the connections made from now on (before Host or Connect).
  void SetTimeouts(const SessionTimeouts& timeouts);
  // Sends a query to address:port every `retryMs` until StopEnum; a broadcast address
  // ("255.255.255.255", a subnet's) searches its network.
  ResultCode EnumHosts(std::string_view address, uint16_t port, uint32_t retryMs);
  void StopEnum();
  // Leaves or ends the session and stops the service thread: every player still known is destroyed
  // first (the local one included); no callback runs after Close returns.
  void Close();

  bool InSession() const { return inSession_.load(); }
  uint32_t LocalPlayerId() const { return localId_.load(); }
  // The port the session's socket is bound to (0 before Host, Connect or EnumHosts).
  uint16_t BoundPort() const { return boundPort_.load(); }

 private:
  ResultCode Open(uint16_t port, size_t peerLimit);
  void Post(std::function<void()> work);
  void Run();
  void RunQueuedWork();
  void Dispatch(_ENetEvent& event);
  void OnFrame(_ENetPeer* peer, std::span<const uint8_t> frame);
  void OnJoinRequest(_ENetPeer* peer, std::span<const uint8_t> body);
  void OnJoinAccept(std::span<const uint8_t> body);
  void OnPeerGone(_ENetPeer* peer, uint32_t data);
  void EndJoin(ResultCode result);
  void EndSessionAsClient(uint32_t reason);
  void RemovePlayer(uint32_t id, uint32_t reason);
  void SendFrame(_ENetPeer* peer, const std::vector<uint8_t>& frame);
  void Relay(uint32_t senderId, uint32_t target, std::span<const uint8_t> bytes);
  void DeliverLocally(uint32_t senderId, std::span<const uint8_t> bytes);
  void SendQueryIfDue();
  void DropSilentConnections();
  void DestroyEveryPlayer(uint32_t reason);
  void Shutdown();
  static int Intercept(_ENetHost* host, _ENetEvent* event);
  void OnQueryDatagram(std::span<const uint8_t> datagram);

  const SessionGuid application_;
  PeerSessionEvents events_;
  _ENetHost* host_ = nullptr;
  std::thread service_;
  int wake_ = -1;  // an eventfd that wakes the service thread

  std::mutex queueLock_;
  std::vector<std::function<void()>> queue_;
  std::atomic<bool> stopping_{false};

  std::atomic<bool> inSession_{false};
  std::atomic<bool> isHost_{false};
  std::atomic<uint32_t> localId_{0};
  std::atomic<uint16_t> boundPort_{0};
  std::atomic<uint32_t> maxPlayers_{0};
  std::atomic<uint32_t> joinRequestMs_{SessionTimeouts{}.joinRequestMs};
  std::atomic<uint32_t> silenceMs_{SessionTimeouts{}.silenceMs};

  // Service thread only.
  std::map<uint32_t, PeerPlayer> players_;      // every player of the session, this one included
  std::map<_ENetPeer*, uint32_t> peerPlayers_;  // host: the player of each accepted connection
  std::map<_ENetPeer*, uint32_t> unjoined_;     // host: connections yet to ask to join, by their tick
  _ENetPeer* hostPeer_ = nullptr;               // joiner: the connection to the host
  uint32_t nextPlayerId_ = 0;
  uint32_t hostId_ = 0;
  bool terminated_ = false;
  std::string sessionName_;
  SessionGuid instance_{};
  std::string joinName_;
  uint32_t joinDeadline_ = 0;
  bool enumerating_ = false;
  uint32_t enumRetryMs_ = 0;
  uint32_t nextQueryTick_ = 0;
  uint32_t enumHost_ = 0;  // the query target, in network order
  uint16_t enumPort_ = 0;

  // The joiner waiting in Connect.
  std::mutex joinLock_;
  std::condition_variable joinDone_;
  bool joinPending_ = false;
  ResultCode joinResult_ = kResultOk;
};
