#pragma once
// The host's map information and session settings as they arrive on a client. The transport's
// thread receives them while the window thread shows and reads the world's copies, so the intake
// keeps the latest of each here and the window thread takes them into the world (`TakeHostRecords`)
// before it reads them: on the notice of their arrival, and before it runs the system commands that
// came after them (the start of the game the host chose reads the game's name).
#include <mutex>
#include <optional>

#include "world/map_info_block.h"
#include "world/session_settings.h"

class CNetStage;
class CWorld;

class HostRecords {
 public:
  // Transport thread: the latest record of each kind replaces any not yet taken.
  void Keep(const MapInfoBlock& info);
  void Keep(const SessionSettingsRecord& settings);
  // Window thread: writes the records not yet taken into the world (the map information marked as
  // the host's start), and forgets them.
  void TakeInto(CWorld& world);

 private:
  std::mutex lock_;  // a leaf
  std::optional<MapInfoBlock> mapInfo_;
  std::optional<SessionSettingsRecord> settings_;
};

// The window thread's take of the records that the session attached to `stage` holds for `world`;
// nothing when no session of that world is attached.
void TakeHostRecords(CNetStage& stage, CWorld& world);
