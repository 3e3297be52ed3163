#include "sim/game_start_step.h"

#include "world/region.h"
#include "world/world.h"

namespace {

constexpr uint32_t kHotSeatSession = 1;

void TakeLocalSlot(CWorld& world, int slot) {
  world.gameState.localSlot = slot;
  world.localRegion = world.PlayerRegion(slot);
}

}  // namespace

bool IsHotSeatSession(const CWorld& world) { return world.gameState.sessionKind == kHotSeatSession; }

bool TakeNextHotSeatPlayer(CWorld& world, bool first) {
  const int highest = world.HighestSlot();
  for (int slot = first ? 1 : world.gameState.localSlot + 1; slot <= highest; ++slot) {
    const CRegion* region = world.PlayerRegion(slot);
    if (region != nullptr && region->LoadStatus() == region_status::kActiveHuman) {
      TakeLocalSlot(world, slot);
      return true;
    }
  }
  TakeLocalSlot(world, 0);
  return false;
}

void PostStartEventNews(CWorld& world) {
  const uint32_t event = world.gameState.startEvent;
  if (event == 0) return;
  const int slot = world.gameState.localSlot;
  if (CRegion* region = world.PlayerRegion(slot); region != nullptr)
    region->PostEventNews(world, false, static_cast<int>(event), slot, 0, nullptr, 0, 0, 0, 0, 0, 0);
  world.gameState.startEvent = 0;
}
