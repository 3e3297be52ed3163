#include "world/net_slot.h"

#include <cstring>

#include "data/localized_texts.h"

std::string NetSlot::GetDisplayName() const {
  if (state == net_slot_state::kInUse) return std::string(name, strnlen(name, sizeof name));
  if (state == net_slot_state::kClosed) return "AI";
  if (state > net_slot_state::kLastValid) return {};
  return LocalTexts().playerstatus[state];
}
