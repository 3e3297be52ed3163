/*
 * Runs one end of a multiplayer session over ENet, either as the host that relays messages or as a
 * joiner connected to that host. The public calls check state on the calling thread and Post
 * closures that the service thread runs, so players_, peerPlayers_ and hostPeer_ need no lock
 * while it lives. Run turns over queued work, ENet events, time-outs and host queries; Dispatch
 * hands packets to OnFrame, which treats host and joiner apart. Connect blocks until EndJoin
 * reports a result. Close stops the loop, and Shutdown says the goodbyes before the ENet host is
 * destroyed.
 */
#include "net/peer_session.h"

#include <enet/enet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>

#include "net/wire_bytes.h"
#include "platform/debug_trace.h"
#include "platform/tick_count.h"

namespace {

// Frames on the session's one reliable, ordered channel; the first byte is the kind.
enum FrameKind : uint8_t {
  kJoinRequest = 1,    // joiner -> host: application id, player name[16]
  kJoinAccept = 2,     // host -> joiner: its id, the host's id, the players (id, flags, name[16])
  kPlayerAdded = 3,    // host -> players: id, flags, name[16]
  kPlayerRemoved = 4,  // host -> players: id, reason
  kToTarget = 5,       // joiner -> host: target id (0: all), message
  kFromSender = 6,     // host -> player: sender id, message
};

// The data of a disconnect: why a connection ends.
constexpr uint32_t kByeLeaving = 1;
constexpr uint32_t kByeTerminated = 2;
constexpr uint32_t kByeRefused = 3;
constexpr uint32_t kByeKicked = 4;

constexpr uint32_t kConnectMagic = 0x4A4B5456;  // "VTKJ": the data of an ENet connect
// The host takes this id and joiners count up from it: 0x00010001 for the host, 0x00010002 for the
// first joiner, 0x00010003 for the next. An id is not handed out again within a session, so a late
// message cannot come to name another player.
constexpr uint32_t kFirstPlayerId = 0x00010001;
// The longest sleep in poll. ENet resends and times out only while it is serviced, so the loop has
// to turn even with no traffic and no queued work.
constexpr int kServiceIntervalMs = 10;
constexpr uint32_t kGoodbyeMs = 250;  // how long a closing session waits for its goodbyes to go out
// Counts connections, not players: one that has yet to ask to join takes a place too.
constexpr size_t kHostPeerLimit = 64;
constexpr int kEventsPerTurn = 512;

// ENet starts once per process, while several sessions may live in it, so they share this flag.
std::once_flag enetStarted;

void StartEnet() {
  std::call_once(enetStarted, [] {
    if (enet_initialize() != 0) DebugTrace("the network library could not start\n");
  });
}

// The session whose service thread is running the ENet host (intercept callbacks have no context).
thread_local PeerSession* servicing = nullptr;

// A longer name is shortened without an error, to 15 characters: one less than the 16 bytes a
// frame gives it.
std::string CutName(std::string_view name) { return std::string(name.substr(0, kMaxPlayerNameLength)); }

// The field order must match ReadPlayer. Both kJoinAccept and kPlayerAdded use this layout, so a
// change here alters both frames.
void WritePlayer(WireWriter& writer, const PeerPlayer& player) {
  writer.U32(player.id);
  writer.U32(player.flags);
  writer.FixedText(player.name, 16);
}

// Does not report a short frame itself: the caller tests the reader before it uses the player.
PeerPlayer ReadPlayer(WireReader& reader) {
  PeerPlayer player;
  player.id = reader.U32();
  player.flags = reader.U32();
  player.name = reader.FixedText(16);
  return player;
}

// 0 is kToAllPlayers as a target, so a player with that id could not be addressed alone.
bool ValidId(uint32_t id) { return id != 0 && id != 0xFFFFFFFF; }

// An address text ("a.b.c.d" or a host name) and a port; false when it names no host.
bool Resolve(std::string_view text, uint16_t port, ENetAddress& address) {
  // ENet takes a C string, and a string_view need not end in a zero byte.
  const std::string host(text);
  if (host.empty()) return false;
  // The numeric form is tried first, which needs no name lookup. A lookup can block, but it holds
  // up the thread that called Connect or EnumHosts and not the service thread.
  if (enet_address_set_host_ip(&address, host.c_str()) != 0 && enet_address_set_host(&address, host.c_str()) != 0) {
    return false;
  }
  address.port = port;
  return true;
}

}  // namespace

PeerSession::PeerSession(const SessionGuid& application, PeerSessionEvents events)
    : application_(application), events_(std::move(events)) {}

PeerSession::~PeerSession() { Close(); }

// Creates the socket and starts the service thread. An ENet host that is already open is kept
// whatever port and limit are asked for, so a Connect after a search reuses the search's socket.
ResultCode PeerSession::Open(uint16_t port, size_t peerLimit) {
  if (host_ != nullptr) return kResultOk;
  StartEnet();
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  host_ = enet_host_create(&address, peerLimit, 1, 0, 0);
  if (host_ == nullptr) return kResultNoSocket;
  // The intercept, the wake descriptor and stopping_ are all set before the thread starts, because
  // Run uses them from its first turn.
  host_->intercept = &PeerSession::Intercept;
  ENetAddress bound{};
  // With port 0 the system picks the port, so the real one is read back from the socket.
  if (enet_socket_get_address(host_->socket, &bound) == 0) boundPort_ = bound.port;
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  stopping_ = false;
  service_ = std::thread([this] { Run(); });
  return kResultOk;
}

ResultCode PeerSession::Host(std::string_view sessionName, uint32_t maxPlayers, std::string_view playerName,
                             uint16_t port) {
  if (isHost_ || inSession_) return kResultFail;
  // A host search left its socket on a port of its own; the session listens on the session port.
  if (host_ != nullptr) Close();
  sessionName_ = std::string(sessionName.substr(0, kMaxSessionNameLength));
  // A fresh random instance for each hosting; it goes out in the answers to host queries.
  std::random_device entropy;
  for (uint8_t& byte : instance_) byte = static_cast<uint8_t>(entropy());
  maxPlayers_ = maxPlayers;
  hostId_ = kFirstPlayerId;
  nextPlayerId_ = hostId_ + 1;
  // The service thread does not run yet, so the player table can be filled here without a lock.
  const PeerPlayer self{hostId_, kPlayerHost | kPlayerLocal, CutName(playerName)};
  players_[self.id] = self;
  localId_ = self.id;
  isHost_ = true;
  terminated_ = false;
  if (events_.playerCreated) events_.playerCreated(self);
  const ResultCode opened = Open(port, kHostPeerLimit);
  if (opened != kResultOk) {
    players_.clear();
    isHost_ = false;
    localId_ = 0;
    return opened;
  }
  // Set last: until then the service thread leaves host queries unanswered.
  inSession_ = true;
  return kResultOk;
}

// Blocks the caller while the service thread does the joining. Called on the service thread it
// would wait for work that only that thread can run.
ResultCode PeerSession::Connect(std::string_view address, uint16_t port, std::string_view playerName,
                                uint32_t timeoutMs) {
  if (isHost_ || inSession_) return kResultFail;
  ENetAddress target{};
  if (!Resolve(address, port, target)) return kResultBadAddress;
  const ResultCode opened = Open(0, 1);
  if (opened != kResultOk) return opened;
  {
    // Marked pending before the work is posted. The other way round, a quick EndJoin could clear
    // the flag first and the wait would then sit out its whole bound.
    std::lock_guard lock(joinLock_);
    joinPending_ = true;
  }
  Post([this, target, name = CutName(playerName), timeoutMs] {
    // Tested again here because hostPeer_ belongs to the service thread and the session state may
    // have changed since the call.
    if (hostPeer_ != nullptr || inSession_) return EndJoin(kResultFail);
    ENetPeer* peer = enet_host_connect(host_, &target, 1, kConnectMagic);
    if (peer == nullptr) return EndJoin(kResultFail);
    // A limit of 0 selects ENet's default; equal minimum and maximum make the time-out timeoutMs
    // itself.
    enet_peer_timeout(peer, 0, timeoutMs, timeoutMs);
    hostPeer_ = peer;
    joinName_ = name;
    // One deadline for both steps, the ENet connection and the host's acceptance. Run checks it,
    // so a host that connects but stays silent still ends the join.
    joinDeadline_ = platform::GetTickCount() + timeoutMs;
  });
  std::unique_lock lock(joinLock_);
  // The service thread always ends the join by its deadline; the wait has a bound of its own too.
  if (!joinDone_.wait_for(lock, std::chrono::milliseconds(timeoutMs + 2000), [this] { return !joinPending_; })) {
    return kResultNoResponse;
  }
  return joinResult_;
}

// A success result means queued, not delivered: if the session ends before the closure runs, the
// message is dropped.
ResultCode PeerSession::SendTo(uint32_t target, std::span<const uint8_t> bytes, bool loopback) {
  if (!inSession_) return kResultFail;
  // The closure owns a copy because the caller's bytes may be gone by the time it runs.
  Post([this, target, loopback, copy = std::vector<uint8_t>(bytes.begin(), bytes.end())] {
    if (!inSession_) return;
    const uint32_t self = localId_;
    // A message to this player itself is delivered once, with or without loopback, and never
    // reaches the network.
    if (loopback || target == self) DeliverLocally(self, copy);
    if (target == self) return;
    if (isHost_) return Relay(self, target, copy);
    if (hostPeer_ == nullptr) return;
    WireWriter frame;
    frame.U8(kToTarget);
    frame.U32(target);
    frame.Bytes(copy);
    SendFrame(hostPeer_, frame.bytes());
  });
  return kResultOk;
}

// An id with no connection, the host's own included, leaves the session as it is; the result is
// still success, since the search runs later on the service thread.
ResultCode PeerSession::DestroyPeer(uint32_t playerId) {
  if (!isHost_ || !inSession_) return kResultFail;
  Post([this, playerId] {
    for (auto& [peer, id] : peerPlayers_) {
      if (id != playerId) continue;
      enet_peer_disconnect_later(peer, kByeKicked);
      // Erased before RemovePlayer, so the kicked player is not sent its own removal and the later
      // disconnect event finds no player to remove again. The return is needed too: the erase
      // invalidates the loop's position.
      peerPlayers_.erase(peer);
      RemovePlayer(playerId, kLeftKicked);
      return;
    }
  });
  return kResultOk;
}

// Ends the session but leaves the socket and the service thread running, with isHost_ still set;
// Host can be called again after Close.
ResultCode PeerSession::Terminate() {
  if (!isHost_ || !inSession_) return kResultFail;
  Post([this] {
    if (terminated_) return;
    terminated_ = true;
    for (const auto& [peer, id] : peerPlayers_) enet_peer_disconnect_later(peer, kByeTerminated);
    // With the table empty, the disconnect events that follow find nobody in OnPeerGone, and each
    // player is destroyed once, below.
    peerPlayers_.clear();
    inSession_ = false;
    if (events_.sessionTerminated) events_.sessionTerminated();
    DestroyEveryPlayer(kLeftSessionTerminated);
  });
  return kResultOk;
}

ResultCode PeerSession::EnumHosts(std::string_view address, uint16_t port, uint32_t retryMs) {
  if (isHost_) return kResultFail;
  ENetAddress target{};
  if (!Resolve(address, port, target)) return kResultBadAddress;
  const ResultCode opened = Open(0, 1);
  if (opened != kResultOk) return opened;
  // The search fields belong to the service thread, so they are set there. A second call replaces
  // the target and the interval of the first.
  Post([this, target, retryMs] {
    // A search may ask a broadcast address of any network (a subnet's, loopback's), which the
    // system refuses to send to without the option; a host's own address is asked as well with it.
    enet_socket_set_option(host_->socket, ENET_SOCKOPT_BROADCAST, 1);
    enumHost_ = target.host;
    enumPort_ = target.port;
    enumRetryMs_ = std::max<uint32_t>(retryMs, 1);
    // Due at once: the first query goes out in the same turn of Run.
    nextQueryTick_ = platform::GetTickCount();
    enumerating_ = true;
  });
  return kResultOk;
}

void PeerSession::StopEnum() {
  if (host_ != nullptr) Post([this] { enumerating_ = false; });
}

// Does nothing when no service thread was started, so a second call or the destructor after a
// Close is harmless. Must not be called from a callback on the service thread, which cannot join
// itself.
void PeerSession::Close() {
  if (!service_.joinable()) return;
  stopping_ = true;
  const uint64_t one = 1;
  // Wakes poll at once rather than after its interval.
  [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
  // The thread has to end before the ENet host is destroyed and the tables are cleared, since it
  // uses them without a lock.
  service_.join();
  enet_host_destroy(host_);
  host_ = nullptr;
  close(wake_);
  wake_ = -1;
  // Work posted after the thread's final RunQueuedWork is dropped here without running.
  queue_.clear();
  players_.clear();
  peerPlayers_.clear();
  unjoined_.clear();
  hostPeer_ = nullptr;
  enumerating_ = false;
  inSession_ = false;
  isHost_ = false;
  localId_ = 0;
  boundPort_ = 0;
  std::lock_guard lock(joinLock_);
  joinPending_ = false;
}

// Work runs in the order it was posted. The lock is released before the wake, so the woken thread
// does not have to wait for it.
void PeerSession::Post(std::function<void()> work) {
  {
    std::lock_guard lock(queueLock_);
    queue_.push_back(std::move(work));
  }
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
}

void PeerSession::Run() {
  servicing = this;
  while (!stopping_) {
    pollfd waits[2] = {{host_->socket, POLLIN, 0}, {wake_, POLLIN, 0}};
    poll(waits, 2, kServiceIntervalMs);
    if (waits[1].revents & POLLIN) {
      // One read resets the eventfd's counter, so five posts cost one wake. It is read before the
      // queue is taken: work posted after the swap raises the counter again and the next poll
      // returns at once.
      uint64_t count = 0;
      [[maybe_unused]] const ssize_t read_ = read(wake_, &count, sizeof count);
    }
    RunQueuedWork();
    // A bounded batch of events per turn, so queued work and Close are never starved by traffic.
    ENetEvent event;
    for (int i = 0; i < kEventsPerTurn && !stopping_ && enet_host_service(host_, &event, 0) > 0; ++i) Dispatch(event);
    // The signed difference keeps this right when the 32-bit tick wraps: with a deadline of
    // 0x00000010 and a tick of 0xFFFFFFF0 it is -32, so the join is not yet late.
    if (hostPeer_ != nullptr && !inSession_ && static_cast<int32_t>(platform::GetTickCount() - joinDeadline_) >= 0) {
      // A reset raises no disconnect event, so OnPeerGone will not run for this peer and the join
      // is ended here.
      enet_peer_reset(hostPeer_);
      hostPeer_ = nullptr;
      EndJoin(kResultNoResponse);
    }
    DropSilentConnections();
    SendQueryIfDue();
    // Sends what this turn queued now instead of at the next service call.
    enet_host_flush(host_);
  }
  // Work queued before Close still runs, so a last SendTo goes out ahead of the goodbyes.
  RunQueuedWork();
  Shutdown();
  servicing = nullptr;
}

// The queue is swapped out and run without the lock, so an item or its callbacks may Post; that
// work waits for the next turn.
void PeerSession::RunQueuedWork() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(queueLock_);
    work.swap(queue_);
  }
  for (std::function<void()>& item : work) item();
}

// The host's side of a connection starts in unjoined_ and moves to peerPlayers_ when OnJoinRequest
// accepts it.
void PeerSession::Dispatch(ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
      // The joiner introduces itself; the host waits for that before it admits anyone.
      if (!isHost_ && event.peer == hostPeer_) {
        WireWriter frame;
        frame.U8(kJoinRequest);
        frame.Bytes(application_);
        frame.FixedText(joinName_, 16);
        SendFrame(hostPeer_, frame.bytes());
      } else if (!isHost_ || event.data != kConnectMagic || terminated_) {
        enet_peer_disconnect_now(event.peer, kByeRefused);
      } else {
        // It has a moment to ask to join; a peer gone silent is lost after the session's time-out.
        unjoined_[event.peer] = platform::GetTickCount();
        enet_peer_timeout(event.peer, 0, silenceMs_, silenceMs_);
      }
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      OnFrame(event.peer, std::span(event.packet->data, event.packet->dataLength));
      // A received packet belongs to the receiver and is freed once OnFrame returns; this is why
      // message bytes are valid only during the callback.
      enet_packet_destroy(event.packet);
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      OnPeerGone(event.peer, event.data);
      break;
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

// The host takes join requests from any connection and messages from accepted ones; a joiner
// listens to its host alone, and before it is in the session only to the acceptance.
void PeerSession::OnFrame(ENetPeer* peer, std::span<const uint8_t> frame) {
  WireReader reader(frame);
  const uint8_t kind = reader.U8();
  if (isHost_) {
    if (kind == kJoinRequest) return OnJoinRequest(peer, reader.Rest());
    const auto sender = peerPlayers_.find(peer);
    if (kind != kToTarget || sender == peerPlayers_.end()) return;
    const uint32_t target = reader.U32();
    // The sender's id comes from the connection and not from the frame, so a joiner cannot speak
    // under another id.
    if (reader.ok()) Relay(sender->second, target, reader.Rest());
    return;
  }
  if (peer != hostPeer_) return;
  if (kind == kJoinAccept) return OnJoinAccept(reader.Rest());
  if (!inSession_) return;
  if (kind == kFromSender) {
    const uint32_t sender = reader.U32();
    if (reader.ok() && events_.received) events_.received(sender, reader.Rest());
  } else if (kind == kPlayerAdded) {
    const PeerPlayer player = ReadPlayer(reader);
    if (!reader.AtEnd() || !ValidId(player.id) || players_.contains(player.id)) return;
    players_[player.id] = player;
    if (events_.playerCreated) events_.playerCreated(player);
  } else if (kind == kPlayerRemoved) {
    const uint32_t id = reader.U32();
    const uint32_t reason = reader.U32();
    // A joiner does not drop its own player on this frame; its own end comes with the disconnect.
    if (reader.AtEnd() && id != localId_) RemovePlayer(id, reason);
  }
}

// Admits or refuses a joiner. The player limit is left to admitJoiner, which is asked last, after
// the application id and the state have passed.
void PeerSession::OnJoinRequest(ENetPeer* peer, std::span<const uint8_t> body) {
  // Out of unjoined_ whatever the outcome, so the silence check does not drop a connection that
  // has already been answered.
  unjoined_.erase(peer);
  WireReader reader(body);
  SessionGuid application{};
  const std::span<const uint8_t> guid = reader.Bytes(application.size());
  const std::string name = reader.FixedText(16);
  // AtEnd comes first, so a body of the wrong length fails before the ids are compared.
  const bool ours = reader.AtEnd() && std::equal(guid.begin(), guid.end(), application_.begin());
  if (!ours || peerPlayers_.contains(peer) || terminated_ || (events_.admitJoiner && !events_.admitJoiner())) {
    enet_peer_disconnect_later(peer, kByeRefused);
    return;
  }
  const PeerPlayer joiner{nextPlayerId_++, 0, CutName(name)};
  WireWriter accept;
  accept.U8(kJoinAccept);
  accept.U32(joiner.id);
  accept.U32(hostId_);
  // The joiner is not in players_ yet, hence the one more: with the host alone the count is 2.
  accept.U32(static_cast<uint32_t>(players_.size() + 1));
  // The local flag is masked out because it holds for one machine only; the joiner sets it on its
  // own entry.
  for (const auto& [id, player] : players_) WritePlayer(accept, {player.id, player.flags & kPlayerHost, player.name});
  WritePlayer(accept, joiner);
  SendFrame(peer, accept.bytes());
  WireWriter added;
  added.U8(kPlayerAdded);
  WritePlayer(added, joiner);
  // The new connection enters peerPlayers_ after this loop, so the joiner does not get a
  // kPlayerAdded for itself. Its acceptance is already queued, and the ordered channel puts it
  // ahead of whatever is relayed later.
  for (const auto& [other, id] : peerPlayers_) SendFrame(other, added.bytes());
  peerPlayers_[peer] = joiner.id;
  players_[joiner.id] = joiner;
  if (events_.playerCreated) events_.playerCreated(joiner);
}

void PeerSession::OnJoinAccept(std::span<const uint8_t> body) {
  if (inSession_ || hostPeer_ == nullptr) return;
  WireReader reader(body);
  const uint32_t self = reader.U32();
  hostId_ = reader.U32();
  const uint32_t count = reader.U32();
  std::map<uint32_t, PeerPlayer> players;
  // A failed read ends the loop, so a huge count in a short frame does not keep it turning.
  for (uint32_t i = 0; i < count && reader.ok(); ++i) {
    PeerPlayer player = ReadPlayer(reader);
    if (player.id == self) player.flags |= kPlayerLocal;
    players[player.id] = player;
  }
  // The list must hold both this player and the host. The players were read into a local map, so a
  // bad frame leaves players_ untouched.
  if (!reader.AtEnd() || !players.contains(self) || !players.contains(hostId_) || !ValidId(self)) {
    enet_peer_disconnect_now(hostPeer_, kByeLeaving);
    // enet_peer_disconnect_now raises no event on this side, so the pointer is cleared by hand.
    hostPeer_ = nullptr;
    return EndJoin(kResultFail);
  }
  // Connected for good: the session's time-out applies from now on, as on the host's side.
  enet_peer_timeout(hostPeer_, 0, silenceMs_, silenceMs_);
  players_ = std::move(players);
  localId_ = self;
  // Set before the callbacks, so they can already call SendTo. EndJoin comes last: Connect returns
  // after the players have been announced.
  inSession_ = true;
  if (events_.playerCreated) {
    for (const auto& [id, player] : players_) events_.playerCreated(player);
  }
  EndJoin(kResultOk);
}

void PeerSession::OnPeerGone(ENetPeer* peer, uint32_t data) {
  if (isHost_) {
    unjoined_.erase(peer);
    const auto gone = peerPlayers_.find(peer);
    if (gone == peerPlayers_.end()) return;
    const uint32_t id = gone->second;
    // Removed first, so that RemovePlayer does not send to the connection that is gone.
    peerPlayers_.erase(gone);
    RemovePlayer(id, data == kByeLeaving ? kLeftNormally : kLeftConnectionLost);
    return;
  }
  if (peer != hostPeer_) return;
  hostPeer_ = nullptr;
  // Before the acceptance a disconnect ends the join; only the refusal code gives
  // kResultJoinRefused, and a time-out, whose data is 0, gives kResultNoResponse.
  if (!inSession_) return EndJoin(data == kByeRefused ? kResultJoinRefused : kResultNoResponse);
  EndSessionAsClient(data == kByeTerminated ? kLeftSessionTerminated : kLeftConnectionLost);
}

// The callback runs before the waiting Connect is released and outside joinLock_, so it does not
// hold that lock while the owner's code runs.
void PeerSession::EndJoin(ResultCode result) {
  if (events_.connectComplete) events_.connectComplete(result);
  std::lock_guard lock(joinLock_);
  joinResult_ = result;
  joinPending_ = false;
  joinDone_.notify_all();
}

void PeerSession::EndSessionAsClient(uint32_t reason) {
  inSession_ = false;
  if (events_.sessionTerminated) events_.sessionTerminated();
  DestroyEveryPlayer(reason);
}

// An unknown id does nothing, so removing a player twice reports it once. On the host the other
// players are told as well; a joiner only updates its own table.
void PeerSession::RemovePlayer(uint32_t id, uint32_t reason) {
  const auto found = players_.find(id);
  if (found == players_.end()) return;
  // Copied because the callback needs the player after its entry is erased.
  const PeerPlayer player = found->second;
  players_.erase(found);
  if (isHost_) {
    WireWriter removed;
    removed.U8(kPlayerRemoved);
    removed.U32(id);
    removed.U32(reason);
    for (const auto& [peer, other] : peerPlayers_) SendFrame(peer, removed.bytes());
  }
  if (events_.playerDestroyed) events_.playerDestroyed(player, reason);
}

void PeerSession::DestroyEveryPlayer(uint32_t reason) {
  // Others first, this machine's own player last, as it was created first.
  std::map<uint32_t, PeerPlayer> players;
  // The table is emptied before the callbacks run, so a player is not reported a second time by a
  // later call.
  players.swap(players_);
  const uint32_t self = localId_;
  for (const auto& [id, player] : players) {
    if (id != self && events_.playerDestroyed) events_.playerDestroyed(player, reason);
  }
  const auto own = players.find(self);
  if (own != players.end() && events_.playerDestroyed) events_.playerDestroyed(own->second, reason);
}

// enet_peer_send takes the packet over when it succeeds; when it fails the packet is still ours
// and must be freed.
void PeerSession::SendFrame(ENetPeer* peer, const std::vector<uint8_t>& frame) {
  ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet != nullptr && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

// Delivers on the host and forwards to the others, but not back to the sender. If player
// 0x00010002 sends to 0, the host delivers locally and forwards to 0x00010003. For the host's own
// message to 0 the local copy is left to SendTo's loopback. A target nobody holds is dropped.
void PeerSession::Relay(uint32_t senderId, uint32_t target, std::span<const uint8_t> bytes) {
  if (target == localId_ || (target == kToAllPlayers && senderId != localId_)) DeliverLocally(senderId, bytes);
  if (target == localId_) return;
  WireWriter frame;
  frame.U8(kFromSender);
  frame.U32(senderId);
  frame.Bytes(bytes);
  for (const auto& [peer, id] : peerPlayers_) {
    if (id == senderId) continue;
    if (target == kToAllPlayers || target == id) SendFrame(peer, frame.bytes());
  }
}

void PeerSession::DeliverLocally(uint32_t senderId, std::span<const uint8_t> bytes) {
  if (events_.received) events_.received(senderId, bytes);
}

// Atomics, as the service thread reads them. joinRequestMs_ is read on each check, silenceMs_ when
// a connection or a join completes.
void PeerSession::SetTimeouts(const SessionTimeouts& timeouts) {
  joinRequestMs_ = timeouts.joinRequestMs;
  silenceMs_ = timeouts.silenceMs;
}

void PeerSession::DropSilentConnections() {
  const uint32_t now = platform::GetTickCount();
  for (auto it = unjoined_.begin(); it != unjoined_.end();) {
    // Unsigned subtraction survives a tick wrap: stamped at 0xFFFFFF00 and checked at 100, the age
    // is 356 ms.
    if (now - it->second < joinRequestMs_) {
      ++it;
      continue;
    }
    char text[32] = {};
    enet_address_get_host_ip(&it->first->address, text, sizeof text);
    DebugTrace("NetStage: a connection from %s:%u asked to join in no %u ms: dropped\n", text, it->first->address.port,
               joinRequestMs_.load());
    // Raises no event here, so the entry is erased by hand on the next line.
    enet_peer_disconnect_now(it->first, kByeRefused);
    it = unjoined_.erase(it);
  }
}

void PeerSession::SendQueryIfDue() {
  const uint32_t now = platform::GetTickCount();
  if (!enumerating_ || static_cast<int32_t>(now - nextQueryTick_) < 0) return;
  // Counted from now and not from the missed tick, so a delayed turn sends one query and no burst.
  nextQueryTick_ = now + enumRetryMs_;
  const std::vector<uint8_t> query = EncodeHostQuery(application_, now);
  ENetAddress target{};
  target.host = enumHost_;
  target.port = enumPort_;
  ENetBuffer buffer{const_cast<uint8_t*>(query.data()), query.size()};
  // Sent from the ENet socket itself, so the answer comes back to it and passes through Intercept.
  enet_socket_send(host_->socket, &target, &buffer, 1);
}

// ENet calls this for each datagram before parsing it. 0 lets ENet go on with it; 1 marks it as
// consumed, so query traffic never reaches the protocol.
int PeerSession::Intercept(ENetHost* host, ENetEvent*) {
  const std::span<const uint8_t> datagram(host->receivedData, host->receivedDataLength);
  if (!IsHostQueryDatagram(datagram)) return 0;
  if (servicing != nullptr) servicing->OnQueryDatagram(datagram);
  return 1;
}

void PeerSession::OnQueryDatagram(std::span<const uint8_t> datagram) {
  if (const std::optional<uint32_t> sentTick = DecodeHostQuery(application_, datagram)) {
    if (!isHost_ || !inSession_) return;
    const SessionAnswer answer{instance_, sessionName_, static_cast<uint32_t>(players_.size()), maxPlayers_};
    // The asker's tick is sent back as it came, so the two machines' clocks need not agree.
    const std::vector<uint8_t> bytes = EncodeHostAnswer(application_, answer, *sentTick);
    ENetBuffer buffer{const_cast<uint8_t*>(bytes.data()), bytes.size()};
    enet_socket_send(host_->socket, &host_->receivedAddress, &buffer, 1);
    return;
  }
  auto decoded = DecodeHostAnswer(application_, datagram);
  if (!decoded || !enumerating_ || !events_.hostFound) return;
  HostAnswer answer;
  answer.session = std::move(decoded->first);
  char text[32] = {};
  enet_address_get_host_ip(&host_->receivedAddress, text, sizeof text);
  answer.address = text;
  answer.port = host_->receivedAddress.port;
  // Both ticks are this machine's own: a query sent at 5000 and answered by 5042 gives 42 ms.
  answer.latencyMs = platform::GetTickCount() - decoded->second;
  events_.hostFound(answer);
}

// Runs on the service thread after the loop has ended, so it services ENet itself; messages that
// arrive meanwhile are freed and not delivered.
void PeerSession::Shutdown() {
  // Goodbyes: a host ends the session for everyone, a joiner leaves it; both wait a moment so the
  // goodbyes and what was queued before them go out.
  const uint32_t bye = isHost_ ? kByeTerminated : kByeLeaving;
  size_t open = 0;
  for (size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer& peer = host_->peers[i];
    if (peer.state == ENET_PEER_STATE_DISCONNECTED) continue;
    // disconnect_later sends the packets already queued before the goodbye. Peers in another state
    // get no second goodbye but are still waited for.
    if (peer.state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_later(&peer, bye);
    ++open;
  }
  const uint32_t until = platform::GetTickCount() + kGoodbyeMs;
  while (open > 0 && static_cast<int32_t>(until - platform::GetTickCount()) > 0) {
    ENetEvent event;
    if (enet_host_service(host_, &event, 5) <= 0) continue;
    if (event.type == ENET_EVENT_TYPE_DISCONNECT) --open;
    if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
  }
  for (size_t i = 0; i < host_->peerCount; ++i) {
    // Whoever has not confirmed within the wait is told once more and dropped without an event.
    if (host_->peers[i].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&host_->peers[i], bye);
  }
  enet_host_flush(host_);
  inSession_ = false;
  // Worked out before hostPeer_ is cleared: a connection to a host but no players means a Connect
  // may still be waiting, and EndJoin releases it.
  const bool joining = hostPeer_ != nullptr && players_.empty();
  hostPeer_ = nullptr;
  peerPlayers_.clear();
  unjoined_.clear();
  if (joining) EndJoin(kResultFail);
  DestroyEveryPlayer(isHost_ || terminated_ ? kLeftSessionTerminated : kLeftNormally);
}
