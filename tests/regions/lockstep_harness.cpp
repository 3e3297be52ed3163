#include "lockstep_harness.h"

#include <cstring>

#include "regions/command_clock.h"
#include "regions/command_drain.h"
#include "regions/command_intake.h"
#include "command_world.h"

LockstepPair::LockstepPair(int regions, uint32_t startTick)
    : session_(std::make_unique<ScopedSession>(true, true)),
      host_(std::make_unique<CWorld>()),
      peer_(std::make_unique<CWorld>()),
      hostDone_(startTick) {
  BuildCommandWorld(*host_, regions, startTick);
  BuildCommandWorld(*peer_, regions, startTick);
  peer_->gameState.localSlot = 2;
  NetStage().connectedSession = [this](uint32_t, std::span<const uint8_t> message) {
    ReceiveCommandMessage(*peer_, message);
  };
}

LockstepPair::~LockstepPair() {
  if (hostClock_.joinable() || peerClock_.joinable()) FinishClocks();
  session_.reset();
}

void LockstepPair::RunTick(CWorld& world, uint32_t tick) {
  StoreCurrentTick(world, tick);
  DrainCommandQueue(world);
  if (tickWork) tickWork(world, tick);
}

void LockstepPair::RunTicksTo(uint32_t lastTick) {
  for (uint32_t tick = LoadCurrentTick(*host_) + 1; tick <= lastTick; ++tick) {
    RunTick(*host_, tick);
    RunTick(*peer_, tick);
  }
  hostDone_.store(lastTick);
}

void LockstepPair::StartClocks() {
  const uint32_t first = LoadCurrentTick(*host_) + 1;
  hostClock_ = std::thread([this, first] {
    for (uint32_t tick = first; tick <= lastTick_.load(); ++tick) {
      RunTick(*host_, tick);
      hostDone_.store(tick);
      std::this_thread::yield();
    }
  });
  peerClock_ = std::thread([this, first] {
    for (uint32_t tick = first; tick <= lastTick_.load(); ++tick) {
      while (hostDone_.load() < tick) std::this_thread::yield();
      RunTick(*peer_, tick);
    }
  });
}

void LockstepPair::FinishClocks() {
  // No command posted before this point is due after the host's tick plus the window (a late one
  // is due at the next tick).
  lastTick_.store(LoadCurrentTick(*host_) + host_->gameState.tickWindow + 1);
  hostClock_.join();
  peerClock_.join();
}

std::string LockstepPair::ConfirmedDifference() {
  for (int slot = 1; slot <= host_->HighestSlot(); ++slot) {
    const RegionState& mine = host_->PlayerRegion(slot)->confirmed;
    const RegionState& theirs = peer_->PlayerRegion(slot)->confirmed;
    const auto* a = reinterpret_cast<const uint8_t*>(&mine);
    const auto* b = reinterpret_cast<const uint8_t*>(&theirs);
    for (size_t offset = 0; offset < sizeof(RegionState); ++offset)
      if (a[offset] != b[offset])
        return "region " + std::to_string(slot) + " differs at state byte " + std::to_string(offset);
  }
  return {};
}
