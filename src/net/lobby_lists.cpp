/*
 * Rebuilds the list boxes of the lobby from session data: hosts, seated players and chat lines.
 * The host and player lists save the selection, clear the rows, add new ones and restore the
 * selection, in that order. Rows carry a number (entry id, slot, chat serial or place) by which
 * the caller finds the item again, while notice rows carry -1. Player and chat rows are made from
 * a copy of the slot table, taken once for each rebuild.
 */
#include "net/lobby_lists.h"

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr uint32_t kSelectableRowFlags = 0x200001;  // clickable and highlighted: notice rows have neither
constexpr size_t kMessageDisplayDelay = 5;          // "opdelaysms:" entry: how long a message shows (ms)
constexpr char kNoHostNotice[] = "No game found.";
constexpr const char* kSearchDots[] = {".", "..", "...", "...."};

// A row that shows a notice: never selected or highlighted.
void AddNoticeRow(Coblistbox& list, const char* text) {
  if (Cobstring* row = list.AddTextRow(text, BindingValue::Number(-1), 0, 0, false, true))
    row->flags &= ~kSelectableRowFlags;
}

void ScrollToEnd(Coblistbox& list) {
  list.Relayout();
  if (list.scrollBar == nullptr) return;
  list.scrollBar->SetFloatValue(1.0f, false);
  list.FollowScrollBar();
}

std::string SenderName(CWorld& world, const std::array<NetSlot, kNetSlotCount>& slots, int sender) {
  // Slot 0 and numbers outside the table have no sender name, so they never index `slots`.
  if (sender <= 0 || sender >= kNetSlotCount) return {};
  const NetSlot& slot = slots[static_cast<size_t>(sender)];
  // A region's name comes before the player's; the display name is also the fallback when the
  // region does not exist.
  if (slot.region != 0)
    if (const CRegion* region = world.PlayerRegion(slot.region)) return region->GetName(world);
  return slot.GetDisplayName();
}

}  // namespace

int CNetStage::UpdateHostList(Coblistbox* list, uint32_t* lastLive) {
  if (list != nullptr) {
    list->SaveSelection();
    list->Clear(true);
  }
  // Runs even without a list, so hosts still expire and `lastLive` is still set for a caller that
  // passes null.
  const std::vector<HostListRow> rows = UpdateHostList();
  // The last row belongs to the live entry furthest back in the deque; 0 means no host, as ids
  // start at 1.
  if (lastLive != nullptr) *lastLive = rows.empty() ? 0 : rows.back().entryId;
  if (list == nullptr) return 0;
  for (const HostListRow& row : rows)
    list->AddTextRowCopy(row.line.c_str(), BindingValue::Number(static_cast<int32_t>(row.entryId)), 0, 0, false, false);
  // Each rebuild moves the dots one step on: index 3 ("....") is followed by (3 + 1) % 4 = 0
  // (".").
  searchDots_ = (searchDots_ + 1) % 4;
  list->RestoreSelection(false);
  // Notice rows are added after the selection is restored, and the first row is selected only when
  // it is a host.
  if (rows.empty()) {
    AddNoticeRow(*list, kNoHostNotice);
  } else if (list->currentRow == nullptr) {
    list->SelectRow(list->FirstRow(), false, false, true);
  }
  if (enumerating_) AddNoticeRow(*list, kSearchDots[searchDots_]);
  return 0;
}

void FillNetPlayerList(CNetStage& stage, Coblistbox* list) {
  SessionPeers* peers = PeersOf(stage);
  if (list == nullptr) return;
  list->SaveSelection();
  list->Clear(true);
  if (peers != nullptr) {
    const std::array<NetSlot, kNetSlotCount> slots = CopySlotTable(stage, peers->world);
    // Starts at 1 because slot 0 is not a player's seat in the lobby.
    for (int s = 1; s < kNetSlotCount; ++s) {
      const NetSlot& slot = slots[static_cast<size_t>(s)];
      if (slot.state != net_slot_state::kInUse) continue;
      if (list->rowTemplate != nullptr) {
        list->AddHapRow(0, 0, list->rowTemplate, BindingValue::Number(s), false, false, false);
      } else {
        list->AddTextRowCopy(slot.GetDisplayName().c_str(), BindingValue::Number(s), 0, 0, false, false);
      }
    }
  }
  list->RestoreSelection(false);
  // Only the host gets a default selection; a client's list may stay without one.
  if (list->currentRow == nullptr && stage.isHost && list->FirstRow() != nullptr)
    list->SelectRow(list->FirstRow(), false, false, true);
}

namespace {

uint32_t MessageShownMs() { return Options().opDelaysMs[kMessageDisplayDelay]; }

// By age, so that it holds across the tick count's wrap.
bool Recent(const ChatLine& line, uint32_t now, uint32_t showFor) { return now - line.time < showFor; }

}  // namespace

int FormatChatLines(CNetStage& stage, Coblistbox* list, bool recentOnly, CHap* rowTemplate, uint32_t now) {
  SessionPeers* peers = PeersOf(stage);
  if (list == nullptr || peers == nullptr) return 0;
  const std::array<NetSlot, kNetSlotCount> slots = CopySlotTable(stage, peers->world);
  // Read once, so that one display time applies to the whole pass.
  const uint32_t showFor = MessageShownMs();
  int count = 0;
  for (const ChatLine& line : peers->chat.Lines()) {
    if (recentOnly && !Recent(line, now, showFor)) continue;
    // Counts only the lines that are listed, so with `recentOnly` a text row's value is its place
    // among the recent lines, not in the log.
    ++count;
    if (rowTemplate != nullptr) {
      list->AddHapRow(list->rect[2] - list->rect[0], 0, rowTemplate,
                      BindingValue::Number(static_cast<int32_t>(line.serial)), false, false, false);
    } else {
      const std::string text = SenderName(peers->world, slots, line.senderSlot) + " : " + line.text;
      // A line reads from the left, as it was written, where a list centres its text rows.
      if (Cobstring* row = list->AddTextRowCopy(text.c_str(), BindingValue::Number(count), 0, 0, false, false))
        row->text.justify = 0;
    }
  }
  // The rows now show the log, so its change mark is taken here and the result is not needed.
  peers->chat.TakeChanged();
  if (list->FirstRow() != nullptr) ScrollToEnd(*list);
  return count;
}

std::optional<ChatLine> FindChatLine(CNetStage& stage, uint32_t serial) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return std::nullopt;
  return peers->chat.Find(serial);
}

std::optional<uint32_t> NextRecentChatLineLeaves(CNetStage& stage, uint32_t now) {
  SessionPeers* peers = PeersOf(stage);
  if (peers == nullptr) return std::nullopt;
  // With a display time of 5000, a line stamped 1000 is recent up to 5999 (age 4999) and leaves at
  // 6000, the value returned. The unsigned sum wraps just as the tick count does.
  const uint32_t showFor = MessageShownMs();
  // The log is oldest first: the first recent line is the first to leave.
  for (const ChatLine& line : peers->chat.Lines())
    if (Recent(line, now, showFor)) return line.time + showFor;
  return std::nullopt;
}
