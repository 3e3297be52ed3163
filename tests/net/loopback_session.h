#pragma once
// Machines of one network session in one process, each with its own world, network object, port
// and player id, joined by an in-process loopback: what one machine's network object sends waits in
// one queue, in sending order, until Pump hands it to the receivers' intake (ReceiveNetMessage), as
// the transport's receive thread would. Machine 0 hosts. The messages go through the real encoders
// and decoders; nothing touches a socket.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/net_stage.h"
#include "net/session_peers.h"
#include "support/recording_game_shell_port.h"
#include "world/world.h"

class LoopbackSession {
 public:
  struct Machine {
    std::unique_ptr<CWorld> world = std::make_unique<CWorld>();
    CNetStage stage;
    RecordingGameShellPort port;
    SessionPeers* peers = nullptr;
    uint32_t playerId = 0;
    bool joined = false;
    std::vector<std::pair<uint32_t, uint32_t>> notices;  // (code, parameter)
  };

  // `machines` machines; `build` fills each world (nothing: an empty world).
  explicit LoopbackSession(int machines, void (*build)(CWorld&) = nullptr);
  ~LoopbackSession();
  LoopbackSession(const LoopbackSession&) = delete;
  LoopbackSession& operator=(const LoopbackSession&) = delete;

  Machine& operator[](int i) { return *machines_[static_cast<size_t>(i)]; }
  int size() const { return static_cast<int>(machines_.size()); }

  // Machine 0 hosts: its table has slot 1 for its player and slot 0 reserved.
  void Host();
  // Machine `i` joins: every machine hears of every player (the newcomer of all, the others of it);
  // false when the host refused it (no slot free).
  bool Join(int i);
  // Machine `i` disappears: the others hear that its player was destroyed; nothing more reaches it.
  void Drop(int i);
  // Delivers what is in flight, in order, until nothing is; returns how many messages went.
  size_t Pump();
  // Messages waiting.
  size_t InFlight() const;

 private:
  struct Packet {
    uint32_t from;
    int to;
    std::vector<uint8_t> bytes;
  };
  void Send(int from, uint32_t target, std::span<const uint8_t> bytes);

  std::vector<std::unique_ptr<Machine>> machines_;
  mutable std::mutex lock_;
  std::deque<Packet> inFlight_;
};
