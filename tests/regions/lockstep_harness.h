#pragma once
// The lockstep check: two machines of one multiplayer game in one process, each with its own network
// role and port: the host plays region 1 and runs the computer's regions, the peer plays region 2, which the
// host sees held by a connected player. Both take the command delay from their session settings as a
// session start does. What either machine sends waits in the other's inbox for a few ticks, as on a
// network: 1 to (tick window - 2) ticks after the sender's tick, in sending order, drawn from a
// seeded generator (delivery_schedule.h). Each clock stores a tick, takes in the messages that have
// arrived, drains its command queue and runs the tick's further work (`tickWork`). The world digests
// of the two machines must stay equal.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "delivery_schedule.h"
#include "support/recording_game_shell_port.h"
#include "world/world.h"
#include "world/world_digest.h"

class GameClock;

// Whether two worlds hold the same clock words, map cells and units' shared fields: what a tick
// changes most, compared without a whole digest (which costs far more than a tick of a game).
bool SameClockCellsAndUnits(CWorld& one, CWorld& two);

class LockstepPair {
 public:
  static constexpr int kHostRegion = 1;
  static constexpr int kPeerRegion = 2;

  // Both worlds: `regions` active regions, the clocks at `startTick`, the tests' tick window.
  LockstepPair(int regions, uint32_t startTick);
  // Both worlds made by `build` (regions 1 and 2 at least, the clock where the game stands), a
  // session of `tickWindow` ticks, and the deliveries drawn from `seed`.
  LockstepPair(const std::function<void(CWorld& world)>& build, uint32_t tickWindow, uint32_t seed);
  ~LockstepPair();
  LockstepPair(const LockstepPair&) = delete;
  LockstepPair& operator=(const LockstepPair&) = delete;

  CWorld& host() { return *host_; }
  CWorld& peer() { return *peer_; }
  uint32_t tickWindow() const { return tickWindow_; }

  // Work of each tick after its drain, run by both clocks on their own world.
  std::function<void(CWorld& world, uint32_t tick)> tickWork;

  // Advances both clocks on this thread, tick by tick, up to `lastTick`, comparing the digests
  // after every tick (a sanitizer tree compares less often: lockstep_harness.cpp). Returns the
  // first difference ("tick N: <field>"), or empty when none.
  std::string RunTicksTo(uint32_t lastTick);
  // Both machines' game clocks (sim/game_clock.h) for `ticks` minute ticks, the host's tick and then
  // the peer's. After every tick the map's cells, the clock's words and the units' shared fields are
  // compared, and the whole digests after every `compareEvery`th tick, each day's last and on any
  // difference (a digest of a whole game takes far longer than a tick of it; a sanitizer tree
  // compares a tenth as often). Before each of its ticks a machine takes in the messages that have
  // arrived by its current tick; after it, a tick that ends the day ends the day and a batch of one
  // day as the simulation thread ends them, and `tickWork` runs (it may post). Returns the first
  // difference ("tick N: <field>"), or empty when none.
  std::string RunGameClocks(GameClock& hostClock, GameClock& peerClock, uint32_t ticks, uint32_t compareEvery = 1);
  // The clocks on threads of their own (the simulation threads of the two machines); the peer
  // never runs a tick the host has not finished, and the host runs at most (tick window - 2) ticks
  // ahead of the peer, as the tick reports allow. Only the host posts meanwhile.
  void StartClocks();
  // ... until every command posted so far has run on both machines.
  void FinishClocks();

  // Empty when the two machines' digests (less the commands on their way) are equal; else the first
  // differing field.
  std::string DigestDifference();

 private:
  struct Inbox {
    Inbox(uint32_t seed, uint32_t tickWindow) : schedule(seed, DeliverySchedule::LatestDelayFor(tickWindow)) {}
    // A message that `sender` sends now.
    void Arrive(CWorld& sender, int senderRegion, std::span<const uint8_t> message);
    DeliverySchedule schedule;
  };
  void SetUpMachine(CWorld& world, GameShellPort& port, bool isHost, const std::function<void(CWorld& world)>& build);
  void Deliver(CWorld& world, Inbox& inbox, uint32_t tick);
  void RunTick(CWorld& world, Inbox& inbox, uint32_t tick);
  void RunClockTick(CWorld& world, Inbox& inbox, GameClock& clock);
  // After tick `tick`: the whole digests when `due`, else the clocks, cells and units, and the
  // digests as well where those differ. Empty when the machines agree, else "tick N: <field>".
  std::string TickDifference(uint32_t tick, bool due);

  uint32_t tickWindow_;
  RecordingGameShellPort hostPort_;
  RecordingGameShellPort peerPort_;
  std::unique_ptr<CWorld> host_;
  std::unique_ptr<CWorld> peer_;
  Inbox hostInbox_;
  Inbox peerInbox_;
  std::atomic<uint32_t> hostDone_{0};
  std::atomic<uint32_t> peerDone_{0};
  std::atomic<uint32_t> lastTick_{UINT32_MAX};
  std::thread hostClock_;
  std::thread peerClock_;
  WorldDigest hostDigest_;  // the buffers of the digests taken every tick
  WorldDigest peerDigest_;
};
