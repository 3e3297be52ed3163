#include "lockstep_harness.h"

#include "command_world.h"
#include "regions/command_clock.h"
#include "regions/command_drain.h"
#include "regions/command_intake.h"
#include "world/world_digest.h"

namespace {

constexpr uint32_t kPeerNetSlot = 1;
// The digest covers what the tables hold in use: a few rows keep it small enough for every tick.
constexpr uint32_t kTableRowsInUse = 64;

void SetUpMachine(CWorld& world, GameShellPort& port, bool isHost, int regions, uint32_t startTick) {
  world.SetPort(&port);
  world.Net().multiplayer = true;
  world.Net().isHost = isHost;
  BuildCommandWorld(world, regions, startTick);
  world.gameState.unitTypeCount = kTableRowsInUse;
  world.gameState.leaderCount = kTableRowsInUse;
  world.gameState.techCount = kTableRowsInUse;
  world.gameState.localSlot = isHost ? LockstepPair::kHostRegion : LockstepPair::kPeerRegion;
  world.localRegion = world.playerSlots[static_cast<size_t>(world.gameState.localSlot)];
  // Each machine sees the other's region held by a connected player.
  CRegion& remote = *world.PlayerRegion(isHost ? LockstepPair::kPeerRegion : LockstepPair::kHostRegion);
  remote.netSlot = kPeerNetSlot;
  world.netSlots[kPeerNetSlot].state = net_slot_state::kInUse;
}

}  // namespace

LockstepPair::LockstepPair(int regions, uint32_t startTick)
    : host_(std::make_unique<CWorld>()), peer_(std::make_unique<CWorld>()), hostDone_(startTick) {
  SetUpMachine(*host_, hostPort_, true, regions, startTick);
  SetUpMachine(*peer_, peerPort_, false, regions, startTick);
  const auto sendTo = [](Inbox& inbox) {
    return [&inbox](uint32_t, std::span<const uint8_t> message) {
      std::lock_guard<std::mutex> hold(inbox.lock);
      inbox.messages.emplace_back(message.begin(), message.end());
    };
  };
  hostPort_.onSend = sendTo(peerInbox_);
  peerPort_.onSend = sendTo(hostInbox_);
}

LockstepPair::~LockstepPair() {
  if (hostClock_.joinable() || peerClock_.joinable()) FinishClocks();
}

void LockstepPair::Deliver(CWorld& world, Inbox& inbox) {
  std::deque<std::vector<uint8_t>> arrived;
  {
    std::lock_guard<std::mutex> hold(inbox.lock);
    arrived.swap(inbox.messages);
  }
  for (const std::vector<uint8_t>& message : arrived) ReceiveCommandMessage(world, message);
}

void LockstepPair::RunTick(CWorld& world, Inbox& inbox, uint32_t tick) {
  StoreCurrentTick(world, tick);
  Deliver(world, inbox);
  DrainCommandQueue(world);
  if (tickWork) tickWork(world, tick);
}

std::string LockstepPair::RunTicksTo(uint32_t lastTick) {
  for (uint32_t tick = LoadCurrentTick(*host_) + 1; tick <= lastTick; ++tick) {
    RunTick(*host_, hostInbox_, tick);
    RunTick(*peer_, peerInbox_, tick);
    // What the peer posted during its tick (an answer to a declaration of war) reaches the host
    // before its next tick, as on a network; taken in now, the two are compared with it.
    Deliver(*host_, hostInbox_);
    hostDone_.store(tick);
    const std::string difference = DigestDifference();
    if (!difference.empty()) return "tick " + std::to_string(tick) + ": " + difference;
  }
  return {};
}

void LockstepPair::StartClocks() {
  const uint32_t first = LoadCurrentTick(*host_) + 1;
  hostClock_ = std::thread([this, first] {
    for (uint32_t tick = first; tick <= lastTick_.load(); ++tick) {
      RunTick(*host_, hostInbox_, tick);
      hostDone_.store(tick);
      std::this_thread::yield();
    }
  });
  peerClock_ = std::thread([this, first] {
    for (uint32_t tick = first; tick <= lastTick_.load(); ++tick) {
      while (hostDone_.load() < tick) std::this_thread::yield();
      RunTick(*peer_, peerInbox_, tick);
    }
  });
}

void LockstepPair::FinishClocks() {
  // No command posted before this point is due after the host's tick plus the window (a late one
  // is due at the next tick); a confirmed pass may post an answer (a declaration of war), due one
  // window later still.
  lastTick_.store(LoadCurrentTick(*host_) + 2 * (host_->gameState.tickWindow + 1));
  hostClock_.join();
  peerClock_.join();
}

std::string LockstepPair::DigestDifference() {
  BuildWorldDigest(*host_, hostDigest_);
  BuildWorldDigest(*peer_, peerDigest_);
  return FirstDifference(hostDigest_, peerDigest_);
}
