#include "screens/chat_line_display_cases.h"

#include <optional>

#include "net/lobby_lists.h"
#include "screens/display_case_helpers.h"
#include "screens/region_name_box.h"

namespace {

// The line a chat row is bound to (by its serial), while the log holds it.
std::optional<ChatLine> BoundLine(const DisplayCall& call) {
  const int32_t serial = BoundNumber(call);
  if (serial <= 0) return std::nullopt;
  return FindChatLine(call.context.ui.Net(), static_cast<uint32_t>(serial));
}

// The sender's network slot, copied under the session's slot lock; none for slot 0 (the session's
// own notices) or a number outside the table.
std::optional<NetSlot> SenderSlot(const DisplayCall& call, const ChatLine& line) {
  if (line.senderSlot <= 0 || line.senderSlot >= kNetSlotCount) return std::nullopt;
  return CopySlotTable(call.context.ui.Net(), call.context.world)[static_cast<size_t>(line.senderSlot)];
}

// 763: the flag of the region the sender plays; hidden for a notice or a sender without a region.
void SenderRegion(DisplayCall& call) {
  call.KeepText();
  call.visible = false;
  const std::optional<ChatLine> line = BoundLine(call);
  if (!line) return;
  const std::optional<NetSlot> slot = SenderSlot(call, *line);
  if (!slot || slot->region == 0 || call.context.world.PlayerRegion(slot->region) == nullptr) return;
  call.visible = true;
  SetRegionNameBox(call.context.world, call.object, slot->region, true);
}

// 764: "sender : text", the sender by the slot's name (empty for a notice).
void LineText(DisplayCall& call) {
  const std::optional<ChatLine> line = BoundLine(call);
  if (!line) {
    call.KeepText();
    return;
  }
  const std::optional<NetSlot> slot = SenderSlot(call, *line);
  call.HandText((slot ? slot->GetDisplayName() : std::string()) + " : " + line->text);
}

constexpr CaseEntry kCases[] = {
    {763, SenderRegion},
    {764, LineText},
};

}  // namespace

std::span<const CaseEntry> ChatLineDisplayCases() { return kCases; }
