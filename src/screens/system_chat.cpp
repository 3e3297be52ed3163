/*
 * Builds a labelled chat line and sends it to a set of network slots written as a bit mask, bit n
 * for slot n. SystemChatLine checks the kind and text, has the used slots sorted by their region's
 * relation to the local region, and picks the recipients by kind. SendSystemChatMessage sends the
 * result, or does nothing when there is none.
 */
#include "screens/system_chat.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "data/localized_texts.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "world/region.h"
#include "world/world.h"

namespace {

struct SlotMasks {
  uint32_t allied = 0;
  uint32_t neutral = 0;
  uint32_t hostile = 0;
};

SlotMasks MasksOfSlots(const CWorld& world) {
  SlotMasks masks;
  // The session's network thread may replace the slot table: it is read from a copy.
  const std::array<NetSlot, kNetSlotCount> slots = CopySlotTable(NetStage(), world);
  const CRegion* local = world.localRegion;
  // The working sets are read as one step with the posting threads' changes (docs/threads.md).
  std::unique_lock<std::recursive_mutex> hold;
  // Held until the return, so both sets stay in the same state for all slots.
  if (local != nullptr) hold = std::unique_lock<std::recursive_mutex>(local->WorkingCopyLock());
  // The masks have 32 bits, and a shift by 32 or more would be undefined.
  for (size_t slot = 0; slot < slots.size() && slot < 32; ++slot) {
    const NetSlot& entry = slots[slot];
    if (entry.state == 0) continue;
    const uint32_t bit = 1u << slot;
    if (local == nullptr) {
      masks.allied |= bit;
    } else if (local->working.alliedSet.Has(entry.region)) {
      masks.allied |= bit;
    } else if (local->working.warSet.Has(entry.region)) {
      masks.hostile |= bit;
    } else {
      masks.neutral |= bit;
    }
  }
  return masks;
}

}  // namespace

std::optional<CChatMsg> SystemChatLine(CWorld& world, int kind, const std::string& text) {
  // Clamping comes first because the kind later indexes chatrel: -3 becomes 0, everybody, and 9
  // becomes 5, the player alone.
  kind = std::clamp(kind, 0, system_chat::kSelf);
  if (text.empty() || kind == system_chat::kPrivate) return std::nullopt;
  const SlotMasks masks = MasksOfSlots(world);
  const int localSlot = world.Net().localSlot;
  uint32_t recipients = 0;
  switch (kind) {
    case system_chat::kEverybody: recipients = kChatToEverybody; break;
    case system_chat::kAllied: recipients = masks.allied; break;
    case system_chat::kNeutral: recipients = masks.neutral; break;
    case system_chat::kHostile: recipients = masks.hostile; break;
    default: recipients = localSlot >= 0 && localSlot < 32 ? 1u << localSlot : 0; break;
  }
  CChatMsg line(localSlot, recipients, "");
  line.text = "(" + LocalTexts().chatrel[static_cast<size_t>(kind)] + ") " + text;
  // The limit covers the label and its brackets too, so a longer label leaves less room for the
  // text.
  if (line.text.size() > kSystemChatChars) line.text.resize(kSystemChatChars);
  return line;
}

void SendSystemChatMessage(CWorld& world, int kind, const std::string& text) {
  if (const std::optional<CChatMsg> line = SystemChatLine(world, kind, text)) line->Send(NetStage(), true);
}
