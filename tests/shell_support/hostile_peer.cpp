/*
 * Plays the joining side of a session by hand on a single-channel ENet host. Connect opens the
 * peers, Join and Send build frames for the first of them, and whatever comes back passes through
 * Service into Handle, which sets the player id and the answer flag that Join waits on. The waits
 * are loops of short Service calls, because ENet only makes progress while it is being serviced.
 */
#include "shell_support/hostile_peer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kJoinRequest = 1;
constexpr uint8_t kJoinAccept = 2;
constexpr uint8_t kToTarget = 5;
constexpr uint8_t kFromSender = 6;
constexpr size_t kNameField = 16;

using Clock = std::chrono::steady_clock;

// Lowest byte first, whatever the machine's own order: 0x4A4B5456 goes out as 56 54 4B 4A. U32At
// is the inverse.
void PutU32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t U32At(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

void SendFrame(ENetPeer* peer, const std::vector<uint8_t>& frame) {
  ENetPacket* packet = enet_packet_create(frame.data(), frame.size(), ENET_PACKET_FLAG_RELIABLE);
  // ENet takes the packet over only when the send succeeds; after a failure it still belongs to
  // the caller.
  if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace

HostilePeer::HostilePeer(size_t connections) {
  enet_initialize();
  host_ = enet_host_create(nullptr, connections, 1, 0, 0);
}

HostilePeer::~HostilePeer() {
  if (host_ != nullptr) enet_host_destroy(host_);
}

size_t HostilePeer::Connect(uint16_t port, size_t count, std::chrono::milliseconds limit) {
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  for (size_t i = 0; i < count; ++i) {
    // ENet returns null once the host has no free peer slot, so only attempts really started are
    // waited for.
    if (ENetPeer* peer = enet_host_connect(host_, &address, 1, kConnectData)) peers_.push_back(peer);
  }
  const auto until = Clock::now() + limit;
  while (OpenConnections() < peers_.size() && Clock::now() < until) Service(std::chrono::milliseconds(5));
  // Counts every peer opened so far, those of earlier calls included.
  return OpenConnections();
}

uint32_t HostilePeer::Join(const SessionGuid& application, const std::string& name, std::chrono::milliseconds limit) {
  if (peers_.empty()) return 0;
  std::vector<uint8_t> frame{kJoinRequest};
  frame.insert(frame.end(), application.begin(), application.end());
  std::vector<uint8_t> field(kNameField, 0);
  // At most 15 characters are copied, so the field's last byte stays zero and a longer name is
  // cut.
  std::copy_n(name.begin(), std::min(name.size(), kNameField - 1), field.begin());
  frame.insert(frame.end(), field.begin(), field.end());
  SendFrame(peers_.front(), frame);
  const auto until = Clock::now() + limit;
  // Also ends when the host drops the connection, so a refusal need not use up the limit;
  // playerId_ is then still 0.
  while (!joinAnswered_ && peers_.front()->state == ENET_PEER_STATE_CONNECTED && Clock::now() < until)
    Service(std::chrono::milliseconds(5));
  return playerId_;
}

void HostilePeer::Send(uint32_t target, std::span<const uint8_t> message) {
  if (peers_.empty()) return;
  std::vector<uint8_t> frame{kToTarget};
  PutU32(frame, target);
  frame.insert(frame.end(), message.begin(), message.end());
  SendFrame(peers_.front(), frame);
  enet_host_flush(host_);
}

void HostilePeer::Service(std::chrono::milliseconds duration) {
  const auto until = Clock::now() + duration;
  // The body runs before the clock is tested, so even a zero duration gives the connections one
  // pass.
  do {
    ENetEvent event;
    while (enet_host_service(host_, &event, 1) > 0) Handle(event);
  } while (Clock::now() < until);
}

bool HostilePeer::WaitUntilAllDropped(std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  while (OpenConnections() > 0 && Clock::now() < until) Service(std::chrono::milliseconds(5));
  return OpenConnections() == 0;
}

size_t HostilePeer::OpenConnections() const {
  return static_cast<size_t>(std::count_if(peers_.begin(), peers_.end(),
                                           [](const ENetPeer* p) { return p->state == ENET_PEER_STATE_CONNECTED; }));
}

void HostilePeer::Handle(const ENetEvent& event) {
  // Connects and disconnects need no work here: ENet keeps each peer's state itself, and
  // OpenConnections reads it from there.
  if (event.type != ENET_EVENT_TYPE_RECEIVE) return;
  const uint8_t* data = event.packet->data;
  const size_t size = event.packet->dataLength;
  const bool first = !peers_.empty() && event.peer == peers_.front();
  // Nine bytes are the kind and two ids; the other branch needs five, the kind and the sender's
  // id, so an empty message is still recorded.
  if (first && size >= 9 && data[0] == kJoinAccept) {
    playerId_ = U32At(data + 1);
    joinAnswered_ = true;
  } else if (first && size >= 5 && data[0] == kFromSender) {
    received_.emplace_back(data + 5, data + size);
  }
  // A received packet belongs to the receiver, so it is released whether or not its frame was
  // recognised.
  enet_packet_destroy(event.packet);
}
