#include "net/net_stage.h"

#include "world/net_slot.h"

ResultCode CNetStage::Create(int) {
  created = true;
  return kResultOk;
}

void CNetStage::Close() {
  created = false;
  closedToJoiners = false;
}

CNetStage& NetStage() {
  static CNetStage stage;
  return stage;
}

uint8_t CNetStage::IsLocalSlotReady() const {
  return slots != nullptr && localSlot >= 0 && localSlot < kNetSlotCount ? slots[localSlot].ready : 0;
}

void CNetStage::SetShortText(std::string_view text) { playerName = std::string(text.substr(0, 15)); }
