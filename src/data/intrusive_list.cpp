/*
 * Links and unlinks items by rewriting their own pointers, keeping first, last and count in step.
 * The adds share one check for items still linked, and AddSorted asks the virtual IsBefore for the
 * order. FreeAll is the one operation here that deletes items.
 */
#include "data/intrusive_list.h"

#include <cstring>
#include <functional>

#include "platform/debug_trace.h"

// std::less orders even pointers to unrelated objects, where a plain < promises no result.
bool CLListItem::IsBefore(const CLListItem& other) const { return std::less<const CLListItem*>()(this, &other); }

void* CLListItem::GetData() { return this; }

void CLListItem::FreeAll(CLList& list) {
  while (CLListItem* item = list.first) {
    // The head moves on before the delete, because the link is read from the item itself.
    list.first = item->next;
    item->next = nullptr;
    item->previous = nullptr;
    delete item;
  }
  list.last = nullptr;
  list.count = 0;
}

namespace {

// An item with a link is in some list; a list's only item has no links but is its first.
bool RefuseLinked(const CLList& list, const CLListItem* item, const char* operation) {
  if (!item->HasLinks() && list.first != item) return false;
  DebugTrace("CLListItem NOT remove()'d before %s !!!\n", operation);
  return true;
}

}  // namespace

bool CLList::AddHead(CLListItem* item) {
  if (RefuseLinked(*this, item, "addhead")) return false;
  item->next = first;
  if (first) first->previous = item;
  else last = item;
  first = item;
  ++count;
  return true;
}

bool CLList::AddTail(CLListItem* item) {
  if (RefuseLinked(*this, item, "addtail")) return false;
  item->previous = last;
  if (last) last->next = item;
  else first = item;
  last = item;
  ++count;
  return true;
}

bool CLList::AddSorted(CLListItem* item) {
  if (RefuseLinked(*this, item, "addsorted")) return false;
  // With keys 1, 3, 5 a new 3 passes the 5 and stops at the old 3, so it lands behind it.
  CLListItem* after = last;
  while (after && item->IsBefore(*after)) after = after->previous;
  // Either the list is empty or the item goes before all others; AddHead does the counting here.
  if (!after) return AddHead(item);
  item->next = after->next;
  item->previous = after;
  if (after->next) after->next->previous = item;
  else last = item;
  after->next = item;
  ++count;
  return true;
}

void CLList::Remove(CLListItem* item) {
  if (!item->HasLinks() && first != item) return;
  // The ends must move while the item's links are still set; for an only item both become null.
  if (first == item) first = item->next;
  if (last == item) last = item->previous;
  if (item->previous) item->previous->next = item->next;
  if (item->next) item->next->previous = item->previous;
  item->next = nullptr;
  item->previous = nullptr;
  --count;
}

bool CLListEntry::IsBefore(const CLListItem& other) const {
  return GoesBefore(static_cast<const CLListEntry&>(other));
}

bool CLListEntryT::GoesBefore(const CLListEntryT& other) const {
  // strcmp must not be given null, so a missing key is compared as an empty text.
  const char* mine = key ? key : "";
  const char* theirs = other.key ? other.key : "";
  return std::strcmp(mine, theirs) < 0;  // strcmp compares as unsigned char
}

bool CLListEntryT::IsBefore(const CLListItem& other) const {
  return GoesBefore(static_cast<const CLListEntryT&>(other));
}
