/*
 * Picks the slots that get an AI thread and runs the loop of one such thread. The state set up
 * before the loop is handed to each pass, so what one pass stores there is what the next one
 * finds.
 */
#include "sim/ai_threads.h"

#include "platform/float_mode.h"
#include "sim/clock_machine.h"
#include "sim/region_ai_pass.h"
#include "world/region.h"
#include "world/world.h"

namespace {
constexpr int kAiThreadExitBase = 100;

// Whether the slot's region is played from another machine of the session.
bool HeldByRemotePlayer(CWorld& world, int slot) {
  const CRegion* region = world.PlayerRegion(slot);
  // A netSlot of kNetSlotCount or more counts as not remote, which also keeps the index below in
  // bounds.
  if (region == nullptr || region->netSlot >= kNetSlotCount) return false;
  return world.netSlots[region->netSlot].state == net_slot_state::kInUse;
}
}  // namespace

std::vector<int> AiThreadSlots(CWorld& world) {
  const int localSlot = world.gameState.localSlot;
  const NetworkRole& role = world.Net();
  std::vector<int> slots;
  if (!role.multiplayer || role.isHost) {
    const int highest = world.gameState.highestSlot;
    for (int slot = 0; slot <= highest; ++slot) {
      if (slot == localSlot) continue;
      if (role.multiplayer && HeldByRemotePlayer(world, slot)) continue;
      slots.push_back(slot);
    }
  }
  // With local slot 1 and highest slot 3, single player gives 0, 2, 3, 1.
  slots.push_back(localSlot);
  return slots;
}

int RunAiThread(CWorld& world, int slot, ClockMachine& machine, const AiPass& pass) {
  // An AI pass computes what the game's other threads compute, in the same mode.
  const platform::ScopedGameFloatMode floatMode;
  RegionAiState ai;
  RegionAiInit(world, slot, ai);
  while (machine.WaitUntilRunning()) {
    // The region is tested again on each round, so an inactive one only idles its thread and can
    // resume later.
    if (RegionIsActive(world.PlayerRegion(slot), false)) pass(world, slot, ai);
    machine.Sleep(kAiPassIntervalMs);
  }
  return slot + kAiThreadExitBase;
}
