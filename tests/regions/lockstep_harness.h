#pragma once
// The lockstep check: two machines of one multiplayer game in one process, each with its own network
// role and port: the host plays region 1 and runs the computer's regions, the peer plays region 2, which the
// host sees held by a connected player. What either machine sends waits in the other's inbox until
// that machine's next tick, as on a network; the messages of a tick arrive before it runs. Each
// clock stores a tick, takes in its messages, drains its command queue and runs the tick's further
// work (`tickWork`). The world digests of the two machines must stay equal.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/recording_game_shell_port.h"
#include "world/world.h"
#include "world/world_digest.h"

class LockstepPair {
 public:
  static constexpr int kHostRegion = 1;
  static constexpr int kPeerRegion = 2;

  // Both worlds: `regions` active regions, the clocks at `startTick`.
  LockstepPair(int regions, uint32_t startTick);
  ~LockstepPair();
  LockstepPair(const LockstepPair&) = delete;
  LockstepPair& operator=(const LockstepPair&) = delete;

  CWorld& host() { return *host_; }
  CWorld& peer() { return *peer_; }

  // Work of each tick after its drain, run by both clocks on their own world.
  std::function<void(CWorld& world, uint32_t tick)> tickWork;

  // Advances both clocks on this thread, tick by tick, up to `lastTick`, comparing the digests
  // after every tick. Returns the first difference ("tick N: <field>"), or empty when none.
  std::string RunTicksTo(uint32_t lastTick);
  // The clocks on threads of their own (the simulation threads of the two machines); the peer
  // never runs a tick the host has not finished. Only the host posts meanwhile.
  void StartClocks();
  // ... until every command posted so far has run on both machines.
  void FinishClocks();

  // Empty when the two machines' digests are equal; else the first differing field.
  std::string DigestDifference();

 private:
  struct Inbox {
    std::mutex lock;
    std::deque<std::vector<uint8_t>> messages;
  };
  void Deliver(CWorld& world, Inbox& inbox);
  void RunTick(CWorld& world, Inbox& inbox, uint32_t tick);

  RecordingGameShellPort hostPort_;
  RecordingGameShellPort peerPort_;
  std::unique_ptr<CWorld> host_;
  std::unique_ptr<CWorld> peer_;
  Inbox hostInbox_;
  Inbox peerInbox_;
  std::atomic<uint32_t> hostDone_;
  std::atomic<uint32_t> lastTick_{UINT32_MAX};
  std::thread hostClock_;
  std::thread peerClock_;
  WorldDigest hostDigest_;  // the buffers of the digests taken every tick
  WorldDigest peerDigest_;
};
