/*
 * Runs a multiplayer session on top of a PeerSession and keeps what the rest of the program reads
 * about it: role, players and found hosts. Create must come first, since it builds the peer and
 * routes its events into the private On... methods; hosting, joining and searching fail without a
 * peer. The owner's thread calls the operations while those event methods run on the peer's
 * service thread, so shared flags are atomic and the player map sits behind playerNodeLock_.
 * Events travel outward through the owner's hooks, and Close ends the service thread before the
 * peer is released.
 */
#include "net/net_stage.h"

#include <cstdio>

#include "net/host_address.h"
#include "net/lobby_slots.h"
#include "net/local_addresses.h"
#include "net/wire_bytes.h"
#include "platform/debug_trace.h"
#include "platform/session_log.h"
#include "platform/tick_count.h"
#include "world/net_slot.h"

namespace {

// The limit a new session starts with; CloseToJoins later lowers it to the number of players
// present.
constexpr uint32_t kHostedMaxPlayers = 16;

}  // namespace

CNetStage::~CNetStage() { Close(); }

// Closes an earlier peer before resetting anything, so its callbacks can't write into the fresh
// state.
ResultCode CNetStage::Create(int) {
  if (peer_) peer_->Close();
  localSlot = 0;
  connected = false;
  isHost = false;
  sessionLost = false;
  slotAssigned = false;
  acceptingJoins = false;
  playerCount = 0;
  connectSignalled_ = false;
  {
    std::lock_guard lock(playerNodeLock_);
    nodes_.clear();
  }
  PeerSessionEvents events;
  // Asked for each joiner while the session runs, so it reads the live values: with a limit of 16,
  // a joiner is admitted at 15 players and refused at 16.
  events.admitJoiner = [this] {
    return acceptingJoins.load() && playerCount.load() < static_cast<int>(maxPlayers.load());
  };
  events.playerCreated = [this](const PeerPlayer& player) { OnPlayerCreated(player); };
  events.playerDestroyed = [this](const PeerPlayer& player, uint32_t reason) { OnPlayerDestroyed(player, reason); };
  events.received = [this](uint32_t sender, std::span<const uint8_t> bytes) { OnReceive(sender, bytes); };
  events.connectComplete = [this](ResultCode result) { OnConnectComplete(result); };
  events.sessionTerminated = [this] { OnSessionTerminated(); };
  events.hostFound = [this](const HostAnswer& answer) { OnHostFound(answer); };
  peer_ = std::make_unique<PeerSession>(applicationGuid, std::move(events));
  created = true;
  return kResultOk;
}

uint16_t CNetStage::SessionPort() const {
  // A port above 65535 falls back to the default instead of being truncated; 70000 would otherwise
  // turn into 4464.
  return port != 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : kDefaultSessionPort;
}

ResultCode CNetStage::HostSession() {
  if (!peer_) return kResultFail;
  StopHostEnum();
  sessionLost = false;
  isHost = true;
  maxPlayers = kHostedMaxPlayers;
  // Role, limit and slot are set before Host is called, because the host's own player is created
  // during that call and its hook already reads them. A failure takes the role back below.
  acceptingJoins = true;
  localSlot = 1;
  slotAssigned = true;
  // The slot table first: the host's own player, created while hosting begins, takes slot 1.
  ResetSlotsForHosting(*this);
  peer_->SetTimeouts(timeouts);
  const ResultCode result = peer_->Host(sessionName, maxPlayers, playerName, SessionPort());
  if (result != kResultOk) {
    isHost = false;
    acceptingJoins = false;
    slotAssigned = false;
    return result;
  }
  connected = true;
  return kResultOk;
}

ResultCode CNetStage::JoinSession(uint32_t hostEntryId) {
  if (!peer_) return kResultFail;
  // The entry is a copy, so it stays valid when StopHostEnum empties the list further down.
  const std::optional<HostListEntry> entry = hostList_.Find(hostEntryId);
  if (!entry) return kResultFail;
  sessionLost = false;
  isHost = false;
  hostList_.SetJoining(true);
  // Cleared before Connect, so that a completion left over from an earlier attempt isn't taken for
  // this one.
  connectSignalled_ = false;
  // The host tells this machine its slot once it is seated.
  ResetSlots(*this, 0);
  // Set before Connect because SendTo refuses everything while this is false, and the service
  // thread may have something to send as soon as the join goes through.
  connected = true;
  peer_->SetTimeouts(timeouts);
  const ResultCode result = peer_->Connect(entry->answer.address, entry->answer.port, playerName, connectTimeoutMs);
  if (result != kResultOk) {
    // A join that failed leaves no session behind: nothing may be sent into it.
    connected = false;
    hostList_.SetJoining(false);
    return result;
  }
  // The search ends only after a successful join; a failed one keeps the host list for another
  // try.
  StopHostEnum();
  return kResultOk;
}

bool CNetStage::PollConnectComplete() {
  // The exchange reads and clears the flag in one step, so each completion is reported once, and
  // one that arrives just afterwards waits for the next poll.
  if (!connectSignalled_.exchange(false)) return false;
  hostList_.SetJoining(false);
  return true;
}

ResultCode CNetStage::CloseToJoins() {
  if (!isHost) return kResultFail;
  // Joins are shut before the players are counted, then the limit drops to that count: 5 players
  // of 16 leave a limit of 5.
  acceptingJoins = false;
  maxPlayers = static_cast<uint32_t>(playerCount.load());
  const ResultCode result = UpdateSessionDescription();
  if (result != kResultOk) return result;
  if (connected) {
    WireWriter start;
    start.U32(kStartMessageId);
    // The size is 8 because the message is a bare header, id and size, with no payload.
    start.U32(8);
    // With loopback on, the host gets its own copy through onReceive and can start by the same
    // path as the other players.
    SendTo(kToAllPlayers, start.bytes(), true);
  }
  return kResultOk;
}

ResultCode CNetStage::UpdateSessionDescription() {
  if (!isHost || !peer_) return kResultFail;
  peer_->SetMaxPlayers(maxPlayers);
  return kResultOk;
}

// Can be called repeatedly: without a connection or a peer it only resets fields. sessionLost
// stays set after a live session is closed, until Create, HostSession or JoinSession clears it.
void CNetStage::Close() {
  if (connected) {
    if (isHost && peer_) peer_->Terminate();
    platform::SleepMs(10);
    sessionLost = true;
  }
  connected = false;
  enumerating_ = false;
  // The service thread ends before anything its callbacks use goes away.
  if (peer_) peer_->Close();
  peer_.reset();
  isHost = false;
  slotAssigned = false;
  acceptingJoins = false;
  addressesRead = false;
  hostNameText.clear();
  addressTexts.clear();
  created = false;
}

ResultCode CNetStage::Restart() {
  Close();
  return Create(0);
}

ResultCode CNetStage::SendTo(uint32_t target, std::span<const uint8_t> message, bool loopback) {
  if (!connected || !peer_) return kResultFail;
  return peer_->SendTo(target, message, loopback);
}

ResultCode CNetStage::DestroyPeer(uint32_t playerId) { return peer_ ? peer_->DestroyPeer(playerId) : kResultFail; }

ResultCode CNetStage::SetupSessionAddresses(int joinMode) {
  // A finished session leaves its old peer behind, so a search starts from a new one. The host
  // list is cleared separately because Close keeps it.
  if (connected || sessionLost) {
    StopHostEnum();
    Close();
    Create(0);
  }
  if (!addressesRead) GetLocalAddresses();
  if (!peer_) return kResultFail;
  if (joinMode == 0) {
    targetHostText = localSearchAddress;
  } else if (targetHostText.empty()) {
    targetHostText = lastHostAddress;
  }
  StartHostEnum();
  return kResultOk;
}

ResultCode CNetStage::StartHostEnum() {
  if (!peer_) return kResultFail;
  const HostAddress target = SplitHostAddress(targetHostText, SessionPort());
  const ResultCode result = peer_->EnumHosts(target.host, target.port, enumRetryMs);
  if (result == kResultOk) enumerating_ = true;
  DebugTrace("looking for games at %s:%u%s\n", target.host.c_str(), target.port,
             result == kResultOk ? "" : " failed");
  return result;
}

void CNetStage::StopHostEnum() {
  enumerating_ = false;
  if (peer_) peer_->StopEnum();
  hostList_.Clear();
}

std::vector<HostListRow> CNetStage::UpdateHostList() {
  // A host is kept for three query intervals without an answer, 4500 ms at the default 1500.
  return hostList_.Update(platform::GetTickCount(), 3 * enumRetryMs);
}

int CNetStage::GetLocalAddresses() {
  LocalAddresses local = ReadLocalAddresses();
  hostNameText = std::move(local.hostName);
  addressTexts = std::move(local.addresses);
  addressesRead = true;
  return static_cast<int>(addressTexts.size());
}

// Returns a copy, since the service thread may erase the node as soon as the lock is released.
std::optional<NetPlayerNode> CNetStage::FindPlayer(uint32_t playerId) const {
  std::lock_guard lock(playerNodeLock_);
  const auto node = nodes_.find(playerId);
  if (node == nodes_.end()) return {};
  return node->second;
}

std::vector<NetPlayerNode> CNetStage::Players() const {
  std::lock_guard lock(playerNodeLock_);
  std::vector<NetPlayerNode> players;
  for (const auto& [id, node] : nodes_) players.push_back(node);
  return players;
}

void CNetStage::OnPlayerCreated(const PeerPlayer& player) {
  NetPlayerNode node{player.id, player.flags, 0, player.name};
  if (player.flags & kPlayerHost) hostPlayerId = player.id;
  // The session layer hears of every player, this machine's own included (the host's is created
  // while hosting begins); a joiner the host's session cannot seat is sent away again.
  if (onPlayerCreated) {
    // The hook may write the slot into the node, which is why the node is stored only afterwards.
    // It runs without playerNodeLock_, so it can call FindPlayer or Players without deadlock, but
    // won't find this player yet.
    const ResultCode result = onPlayerCreated(node);
    if (result != kResultOk) {
      SessionLog().LogLine("NetStage: no slot for player %s (%08x)\n", node.name.c_str(), result);
      // The local player is excluded so that a host never removes itself.
      if (isHost && (player.flags & kPlayerLocal) == 0 && peer_) peer_->DestroyPeer(player.id);
    }
  }
  {
    std::lock_guard lock(playerNodeLock_);
    nodes_[node.playerId] = node;
  }
  // Counted once the player can be found.
  ++playerCount;
}

void CNetStage::OnPlayerDestroyed(const PeerPlayer& player, uint32_t reason) {
  // The node has one owner, the session object, and is released once, here.
  std::optional<NetPlayerNode> node;
  {
    std::lock_guard lock(playerNodeLock_);
    const auto found = nodes_.find(player.id);
    if (found != nodes_.end()) {
      node = std::move(found->second);
      nodes_.erase(found);
    }
  }
  // A repeated notice for the same player finds no node and stops here, which keeps playerCount
  // from dropping twice.
  if (!node) return;
  --playerCount;
  if (connected && isHost) {
    SessionLog().LogLine("NetStage: removing player (name=%s, dpid=%.8x, context=%.8x, reason=%.8x)\n",
                         node->name.c_str(), node->playerId, node->playerId, reason);
    SessionLog().CloseLog(false);
  }
  // The hook gets the node taken out of the map, slot included; FindPlayer no longer returns this
  // player.
  if (onPlayerDestroyed) onPlayerDestroyed(*node, reason);
}

void CNetStage::OnReceive(uint32_t senderId, std::span<const uint8_t> message) {
  // Anything shorter than an id and a size is dropped, so the hook can read both. The size field
  // itself isn't compared with the length here.
  if (message.size() < 8) return;
  if (onReceive) onReceive(senderId, message);
}

void CNetStage::OnConnectComplete(ResultCode result) {
  // The result is stored before the flag, so whoever sees PollConnectComplete return true reads
  // the matching result.
  connectResult = result;
  connectSignalled_ = true;
  Notify(net_notice::kConnectComplete, 0);
}

void CNetStage::OnSessionTerminated() {
  // Once connected is false, a further end changes no state and shows no line; the notice is still
  // posted.
  if (connected) {
    sessionLost = true;
    connected = false;
    if (!isHost) ShowLocalMessage(kHostConnectionLost);
  }
  Notify(net_notice::kSessionLost, 0);
}

void CNetStage::OnHostFound(const HostAnswer& answer) {
  if (hostList_.OnHostFound(answer, platform::GetTickCount()) != kResultOk) return;
  Notify(net_notice::kHostList, 0);
}

void CNetStage::Notify(uint32_t code, uint32_t second) const {
  if (postNotice) postNotice(code, second);
}

void CNetStage::ShowLocalMessage(std::string_view line) const {
  if (showLocalMessage) showLocalMessage(line);
}

CNetStage& NetStage() {
  // Built on the first call, and closed by its destructor when the program exits.
  static CNetStage stage;
  return stage;
}

uint8_t CNetStage::IsLocalSlotReady() const {
  // The range check guards the table access: slot 31 is read, while 32 or a negative slot gives 0.
  return slots != nullptr && localSlot >= 0 && localSlot < kNetSlotCount ? slots[localSlot].ready : 0;
}

// Shorter text is taken whole, and a 20-character name keeps its first 15.
void CNetStage::SetShortText(std::string_view text) { playerName = std::string(text.substr(0, kMaxPlayerNameLength)); }
