#pragma once
// A peer that speaks the session's wire directly over ENet, for tests of what a host or a player
// does with a stranger: connections that never ask to join, and players that send what their role
// does not allow (forged tables, another slot's tick report, a host's command). It runs no thread of
// its own: every call services its connections on the calling thread, within the call's bound.
//
// The wire as the session speaks it (net/peer_session.cpp): an ENet connect carrying "VTKJ"; then
// frames whose first byte is the kind: 1 join request (application id, name[16]), 2 join accepted
// (the joiner's id, the host's id, the players), 5 a message to a target (target id, 0 = all; the
// message), 6 a message from a sender (sender id; the message).
#include <enet/enet.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/host_query.h"

class HostilePeer {
 public:
  static constexpr uint32_t kConnectData = 0x4A4B5456;  // "VTKJ"

  // Room for `connections` connections to one host.
  explicit HostilePeer(size_t connections = 1);
  ~HostilePeer();
  HostilePeer(const HostilePeer&) = delete;
  HostilePeer& operator=(const HostilePeer&) = delete;

  // Opens `count` more connections to 127.0.0.1:port; the number that the host accepted at the
  // transport's level within `limit`.
  size_t Connect(uint16_t port, size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5));
  // The first connection asks to join as `name` of `application`; the player id the host gave, or 0
  // when it refused or did not answer within `limit`.
  uint32_t Join(const SessionGuid& application, const std::string& name,
                std::chrono::milliseconds limit = std::chrono::seconds(5));
  // A message from the first connection's player to `target` (0: every other player), through the
  // host as any joiner's.
  void Send(uint32_t target, std::span<const uint8_t> message);
  // Services the connections for `duration`: what arrives is counted, what the host ends is noted.
  void Service(std::chrono::milliseconds duration);
  // Services until every connection opened so far has been ended by the host, or `limit` passed;
  // true when all were ended.
  bool WaitUntilAllDropped(std::chrono::milliseconds limit);

  size_t OpenConnections() const;
  // The messages that reached the joined player (kind 6), in order, without their sender.
  const std::vector<std::vector<uint8_t>>& received() const { return received_; }

 private:
  void Handle(const ENetEvent& event);

  ENetHost* host_ = nullptr;
  std::vector<ENetPeer*> peers_;
  std::vector<std::vector<uint8_t>> received_;
  uint32_t playerId_ = 0;
  bool joinAnswered_ = false;
};
