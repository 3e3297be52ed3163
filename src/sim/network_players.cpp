/*
 * Seating happens in two passes: ResetNetPlayers first detaches the regions from their network
 * slots and may hand people's regions to the computer, then one of the two seating functions marks
 * those that a person plays. The order matters, because the first pass would undo the second. A
 * region handed over still has a status, so its player can take it back.
 */
#include "sim/network_players.h"

#include <atomic>

#include "sim/playing_region.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// The session's service thread stores slot states atomically (a departing player frees a slot at
// any moment); this side reads and writes them likewise.
uint8_t LoadState(NetSlot& slot) { return std::atomic_ref<uint8_t>(slot.state).load(std::memory_order_relaxed); }
void StoreState(NetSlot& slot, uint8_t value) {
  std::atomic_ref<uint8_t>(slot.state).store(value, std::memory_order_relaxed);
}

bool HasStatus(const CRegion* region) { return region != nullptr && region->LoadStatus() != region_status::kNone; }

// Index and pointer change together; for an empty slot the index is still stored and the pointer
// becomes null.
void MakeLocal(CWorld& world, int index) {
  world.gameState.localSlot = index;
  world.localRegion = world.PlayerRegion(index);
  if (world.localRegion != nullptr) world.localRegion->StoreStatus(region_status::kActiveHuman);
}

void SeatSinglePlayer(CWorld& world) {
  // With local index 3, highest slot 5 and no status on 3, the search tries 4, then 5, then falls
  // back to 0; 1 and 2 are not tried.
  const int local = world.gameState.localSlot != 0 ? world.gameState.localSlot : 1;
  if (HasStatus(world.PlayerRegion(local))) return MakeLocal(world, local);
  for (int index = local + 1; index <= world.HighestSlot(); ++index)
    if (HasStatus(world.PlayerRegion(index))) return MakeLocal(world, index);
  MakeLocal(world, 0);
}

void SeatNetworkPlayers(CWorld& world, bool closeFree) {
  for (int s = 1; s < kNetSlotCount; ++s) {
    NetSlot& slot = world.netSlots[static_cast<size_t>(s)];
    // Read once, so both branches judge the same value even if the service thread changes the slot
    // meanwhile.
    const uint8_t state = LoadState(slot);
    if (state == net_slot_state::kInUse && slot.region != 0) {
      CRegion* region = world.PlayerRegion(slot.region);
      if (!HasStatus(region)) {
        // The slot stays in use, its player now without a region.
        slot.region = 0;
        continue;
      }
      region->netSlot = static_cast<uint32_t>(s);
      // A region out of the game (a resumed game's eliminated one) stays out: its player watches.
      if (IsPlaying(*region)) region->StoreStatus(region_status::kActiveHuman);
    } else if (state == net_slot_state::kFree && closeFree) {
      StoreState(slot, net_slot_state::kClosed);
    }
  }
}

}  // namespace

void ResetNetPlayers(CWorld& world, bool closeFree) {
  const bool multiplayer = world.Net().multiplayer;
  for (int index = 1; index < kPlayerSlotCount; ++index) {
    CRegion* region = world.PlayerRegion(index);
    if (region == nullptr) continue;
    region->netSlot = 0;
    // In a multiplayer session without closeFree, a person's region keeps its status even when no
    // slot claims it.
    if ((!multiplayer || closeFree) && region->LoadStatus() == region_status::kActiveHuman)
      region->StoreStatus(region_status::kActiveComputer);
  }
  if (multiplayer) {
    SeatNetworkPlayers(world, closeFree);
  } else {
    SeatSinglePlayer(world);
  }
}
