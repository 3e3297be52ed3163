/*
 * Holds a news list for each region and one list of status lines, all under a single recursive
 * lock. The caller's pointer gives up an item only once it is linked; Clear frees what is linked.
 */
#include "regions/news_board.h"

CNewsList* NewsBoard::LinkAtHead(int region, std::unique_ptr<CNewsList> item) {
  if (item == nullptr || region < 0 || region > 255) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // If linking fails, the item is still owned by the pointer and is deleted on return.
  if (!lists_[static_cast<size_t>(region)].AddHead(item.get())) return nullptr;
  return item.release();
}

void NewsBoard::AddStatusLine(std::unique_ptr<CStatusLines> line) {
  if (line == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (statusLines_.AddTail(line.get())) line.release();
}

void NewsBoard::Clear() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (CLList& list : lists_) CLListItem::FreeAll(list);
  CLListItem::FreeAll(statusLines_);
}

int32_t NewsBoard::Count(int region) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return lists_[static_cast<uint8_t>(region)].count;
}

int32_t NewsBoard::StatusLineCount() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return statusLines_.count;
}
