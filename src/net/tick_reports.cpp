#include "net/tick_reports.h"

#include <atomic>

#include "net/game_messages.h"
#include "net/net_messages.h"
#include "net/net_stage.h"
#include "world/net_slot.h"

ResultCode SendTickReport(CNetStage& stage, uint32_t tick) {
  return SendGameMessage(stage, EncodeTickReport({stage.localSlot, tick}), 0, true);
}

bool ArePeersWithinLag(const CNetStage& stage, uint32_t tick, uint32_t tickWindow) {
  if (!stage.multiplayer || stage.slots == nullptr) return true;
  if (tick <= tickWindow - 2) return true;
  const uint32_t oldestAllowed = tick - tickWindow + 2;
  for (int i = 0; i < kNetSlotCount; ++i) {
    NetSlot& slot = stage.slots[i];
    if (std::atomic_ref<uint8_t>(slot.state).load(std::memory_order_relaxed) != net_slot_state::kInUse) continue;
    if (std::atomic_ref<uint32_t>(slot.lastReportedTick).load(std::memory_order_acquire) < oldestAllowed) return false;
  }
  return true;
}
