/*
 * Reacts to a detected mismatch: the game stops only if the option bit is set, while the chat line
 * goes out either way.
 */
#include "regions/sync_error.h"

#include "data/game_options.h"
#include "world/game_speed.h"
#include "world/world.h"

namespace {

constexpr uint32_t kSyncPauseBit = 0x80;  // option word 3, "syncpause:"
constexpr uint32_t kEverySlot = 0xFFFFFFFF;

}  // namespace

void ReportSyncError(CWorld& world) {
  if ((Options().flagWords[3] & kSyncPauseBit) != 0) SetGameSpeed(world, 0, true);
  world.Port().SendChatLine(world.Net().localSlot, kEverySlot, "Sync Error - Game Paused.");
}
