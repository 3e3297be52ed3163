/*
 * Passes the host's records from the thread that receives them to the one that owns the world,
 * through two optional values under a lock.
 */
#include "net/host_records.h"

#include "net/session_peers.h"
#include "world/world.h"

void HostRecords::Keep(const MapInfoBlock& info) {
  const std::lock_guard<std::mutex> hold(lock_);
  mapInfo_ = info;
}

void HostRecords::Keep(const SessionSettingsRecord& settings) {
  const std::lock_guard<std::mutex> hold(lock_);
  settings_ = settings;
}

void HostRecords::TakeInto(CWorld& world) {
  std::optional<MapInfoBlock> info;
  std::optional<SessionSettingsRecord> settings;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    // Swapping with empty values takes and forgets the records in one step, and the world is
    // written after the lock is released.
    info.swap(mapInfo_);
    settings.swap(settings_);
  }
  if (info) {
    world.mapInfo = *info;
    world.mapInfo.flags |= map_info_flags::kHostStarted;
  }
  if (settings) static_cast<SessionSettingsRecord&>(world.sessionSettings) = *settings;
}

void TakeHostRecords(CNetStage& stage, CWorld& world) {
  SessionPeers* peers = PeersOf(stage);
  // Records held for another world stay where they are.
  if (peers != nullptr && &peers->world == &world) peers->hostRecords.TakeInto(world);
}
