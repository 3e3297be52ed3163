/*
 * Keeps per-region news lists and the status lines, taking ownership of what is linked and freeing
 * it on removal, expiry or clearing. The lists link bare pointers, so ownership passes by
 * releasing the unique_ptr once a list has accepted the item. Timed messages point at items
 * without owning them, so their entries are dropped before the item is deleted. Each operation
 * holds the shared news lock, which is recursive because some of them call one another.
 */
#include "world/news_board.h"

#include <algorithm>
#include <utility>

CNewsList* NewsBoard::LinkAtHead(int region, std::unique_ptr<CNewsList> item) {
  return Link(region, std::move(item), true);
}

CNewsList* NewsBoard::LinkAtTail(int region, std::unique_ptr<CNewsList> item) {
  return Link(region, std::move(item), false);
}

CNewsList* NewsBoard::Link(int region, std::unique_ptr<CNewsList> item, bool atHead) {
  if (item == nullptr || region < 0 || region > 255) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  CLList& list = lists_[static_cast<size_t>(region)];
  // When the list refuses the item, the unique_ptr still owns it and frees it on return.
  if (!(atHead ? list.AddHead(item.get()) : list.AddTail(item.get()))) return nullptr;
  return item.release();
}

void NewsBoard::AddStatusLine(std::unique_ptr<CStatusLines> line) {
  if (line == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (statusLines_.AddTail(line.get())) line.release();
}

bool NewsBoard::Remove(int region, const CNewsList* item) {
  if (item == nullptr || region < 0 || region > 255) return false;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  CLList& list = lists_[static_cast<size_t>(region)];
  for (CLListItem* at = list.first; at != nullptr; at = at->next) {
    // Only addresses are compared, so the caller's pointer is not read before it is found in the
    // list.
    if (at != item) continue;
    list.Remove(at);
    ForgetTimedMessages(item);
    delete static_cast<CNewsList*>(at);
    return true;
  }
  return false;
}

void NewsBoard::AddTimedMessage(const TimedMessageEntry& entry) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  timedMessages.push_back(entry);
}

void NewsBoard::ForgetTimedMessages(const CNewsList* item) {
  std::erase_if(timedMessages, [item](const TimedMessageEntry& entry) { return entry.item == item; });
}

void NewsBoard::Clear() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  timedMessages.clear();
  for (CLList& list : lists_) CLListItem::FreeAll(list);
  FreeStatusLines();
}

// Clear calls this with the lock already held, which the recursive mutex allows.
void NewsBoard::FreeStatusLines() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  CLListItem::FreeAll(statusLines_);
}

int NewsBoard::ExpireOld(int region, uint32_t today, uint32_t mailDays, int32_t newsDays) {
  if (region < 0 || region > 255) return 0;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  CLList& list = lists_[static_cast<size_t>(region)];
  int freed = 0;
  for (CLListItem* at = list.first; at != nullptr;) {
    auto* item = static_cast<CNewsList*>(at);
    // Step on before the item can be deleted, as its link goes with it.
    at = at->next;
    if (std::find(shownItems.begin(), shownItems.end(), item) != shownItems.end()) continue;
    const NewsRecord& rec = item->rec;
    // Widened and signed: an item dated after today (a loaded game's clock went back) is young.
    const int64_t age = static_cast<int64_t>(today) - rec.dayNumber;
    // The halving is in whole numbers: importance 5 with newsDays 3 gives 2 + 3 = 5, so an item
    // aged 5 days stays and one aged 6 goes.
    const bool expired = (rec.flags & news_flags::kFirstKind) != 0
                             ? mailDays != 0 && (rec.flags & news_flags::kNeverExpires) == 0 && age > mailDays
                             : age > rec.importance / 2 + int64_t{newsDays};
    if (!expired) continue;
    list.Remove(item);
    ForgetTimedMessages(item);
    delete item;
    ++freed;
  }
  return freed;
}

int32_t NewsBoard::Count(int region) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // The cast folds the number into 0..255, so the index stays inside the array.
  return lists_[static_cast<uint8_t>(region)].count;
}

int32_t NewsBoard::StatusLineCount() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return statusLines_.count;
}
