/*
 * Turns a slot's state into the text shown for it, and tells whether the remote players are all in
 * the game.
 */
#include "world/net_slot.h"

#include <cstring>

#include "data/localized_texts.h"

std::string NetSlot::GetDisplayName() const {
  // A name may fill all 16 bytes with no closing zero, so the length is bounded.
  if (state == net_slot_state::kInUse) return std::string(name, strnlen(name, sizeof name));
  if (state == net_slot_state::kClosed) return "AI";
  if (state > net_slot_state::kLastValid) return {};
  return LocalTexts().playerstatus[state];
}

bool EveryRemotePlayerHasReported(const std::array<NetSlot, kNetSlotCount>& slots) {
  // The network thread stores both fields meanwhile, through std::atomic_ref.
  for (const NetSlot& slot : slots) {
    const uint8_t state = std::atomic_ref<uint8_t>(const_cast<uint8_t&>(slot.state)).load(std::memory_order_relaxed);
    const uint32_t tick =
        std::atomic_ref<uint32_t>(const_cast<uint32_t&>(slot.lastReportedTick)).load(std::memory_order_acquire);
    // Slots in other states never hold the answer back.
    if (state == net_slot_state::kInUse && tick == 0) return false;
  }
  return true;
}
