#pragma once
// The lockstep check: two machines of one multiplayer game in one process. The host posts commands;
// everything it sends reaches the peer's network intake at once. Each machine's clock stores a tick,
// drains its command queue and runs the tick's further work (`tickWork`, where later simulation work
// is added); the peer never drains a tick the host has not finished, as tick reports ensure between
// real machines. At the end both machines must hold byte-identical confirmed state.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "world/world.h"

class ScopedSession;

class LockstepPair {
 public:
  // Both worlds: `regions` active regions, region 1 played on the host, the clocks at `startTick`.
  LockstepPair(int regions, uint32_t startTick);
  ~LockstepPair();
  LockstepPair(const LockstepPair&) = delete;
  LockstepPair& operator=(const LockstepPair&) = delete;

  CWorld& host() { return *host_; }
  CWorld& peer() { return *peer_; }

  // Work of each tick after its drain, run by both clocks on their own world.
  std::function<void(CWorld& world, uint32_t tick)> tickWork;

  // Advances both clocks on this thread, tick by tick, up to `lastTick`.
  void RunTicksTo(uint32_t lastTick);
  // The clocks on threads of their own (the simulation threads of the two machines) ...
  void StartClocks();
  // ... until every command posted so far has run on both machines.
  void FinishClocks();

  // Empty when the confirmed copies of every region are byte for byte equal; else the first
  // difference.
  std::string ConfirmedDifference();

 private:
  void RunTick(CWorld& world, uint32_t tick);

  std::unique_ptr<ScopedSession> session_;
  std::unique_ptr<CWorld> host_;
  std::unique_ptr<CWorld> peer_;
  std::atomic<uint32_t> hostDone_;
  std::atomic<uint32_t> lastTick_{UINT32_MAX};
  std::thread hostClock_;
  std::thread peerClock_;
};
