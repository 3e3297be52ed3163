/*
 * Sends this machine's clock report, and finds the slots that hold the clock back in one shared
 * walk, which ArePeersWithinLag stops at the first late slot and SlotsBehind lets run to the end.
 */
#include "net/tick_reports.h"

#include <atomic>

#include "net/game_messages.h"
#include "net/net_messages.h"
#include "net/net_stage.h"
#include "world/net_slot.h"

ResultCode SendTickReport(CNetStage& stage, uint32_t tick) {
  return SendGameMessage(stage, EncodeTickReport({stage.localSlot, tick}), 0, true);
}

namespace {

// Visits the slots in use that lag too far behind `tick`, until `visit` returns false.
template <typename Visit>
void ForEachSlotBehind(const CNetStage& stage, uint32_t tick, uint32_t tickWindow, Visit&& visit) {
  if (!stage.multiplayer || stage.slots == nullptr) return;
  if (tick <= tickWindow - 2) return;
  // With a window of 10 at tick 20 the oldest allowed report is 12, so a slot at 11 is behind; the
  // return above keeps this subtraction from wrapping below zero.
  const uint32_t oldestAllowed = tick - tickWindow + 2;
  for (int i = 0; i < kNetSlotCount; ++i) {
    NetSlot& slot = stage.slots[i];
    if (std::atomic_ref<uint8_t>(slot.state).load(std::memory_order_relaxed) != net_slot_state::kInUse) continue;
    if (std::atomic_ref<uint32_t>(slot.lastReportedTick).load(std::memory_order_acquire) >= oldestAllowed) continue;
    if (!visit(i)) return;
  }
}

}  // namespace

bool ArePeersWithinLag(const CNetStage& stage, uint32_t tick, uint32_t tickWindow) {
  bool within = true;
  // The assignment yields false, which also ends the walk.
  ForEachSlotBehind(stage, tick, tickWindow, [&](int) { return within = false; });
  return within;
}

std::vector<int> SlotsBehind(const CNetStage& stage, uint32_t tick, uint32_t tickWindow) {
  std::vector<int> behind;
  ForEachSlotBehind(stage, tick, tickWindow, [&](int slot) {
    behind.push_back(slot);
    return true;
  });
  return behind;
}
