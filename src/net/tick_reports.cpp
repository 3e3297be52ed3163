#include "net/tick_reports.h"

#include <atomic>
#include <span>

#include "net/game_messages.h"
#include "net/net_stage.h"
#include "world/net_slot.h"

ResultCode SendTickReport(CNetStage& stage, uint32_t tick) {
  const TickReportPacket packet{kTickReportMessageId, sizeof(TickReportPacket),
                                static_cast<uint32_t>(stage.localSlot), tick};
  return SendGameMessage(stage, 0, std::span(reinterpret_cast<const uint8_t*>(&packet), sizeof packet));
}

bool ArePeersWithinLag(const CNetStage& stage, uint32_t tick, uint32_t tickWindow) {
  if (!stage.multiplayer || stage.slots == nullptr) return true;
  const int64_t oldestAllowed = static_cast<int64_t>(tick) - static_cast<int64_t>(tickWindow) + 2;
  for (int i = 0; i < kNetSlotCount; ++i) {
    NetSlot& slot = stage.slots[i];
    if (std::atomic_ref<uint8_t>(slot.state).load(std::memory_order_relaxed) != net_slot_state::kInUse) continue;
    const uint32_t reported = std::atomic_ref<uint32_t>(slot.lastReportedTick).load(std::memory_order_acquire);
    if (static_cast<int64_t>(reported) < oldestAllowed) return false;
  }
  return true;
}
