#include "regions/sync_error.h"

#include "data/game_options.h"
#include "world/game_speed.h"
#include "world/world.h"

namespace {

constexpr uint32_t kSyncPauseBit = 0x80;  // option word 3, "syncpause:"
constexpr uint32_t kEverySlot = 0xFFFFFFFF;

}  // namespace

void ReportSyncError(CWorld& world) {
  const bool pause = (Options().flagWords[3] & kSyncPauseBit) != 0;
  if (pause) SetGameSpeed(world, 0, true);
  world.Port().SendChatLine(world.Net().localSlot, kEverySlot,
                            pause ? "Sync Error - Game Paused." : "Sync Error - Game Not Paused.");
}
