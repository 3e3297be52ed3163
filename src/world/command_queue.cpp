/*
 * Holds queued commands in a list that owns its nodes. A node arrives in a unique_ptr, is a raw
 * link while queued, and leaves through Take in a unique_ptr again or is freed by Clear. Each
 * method locks only for its own duration, so a caller that passes the result of First to Take must
 * hold Lock() across both calls.
 */
#include "world/command_queue.h"

bool CCmdQueList::GoesBefore(const CCmdQueList& other) const {
  const GameCommandRecord& mine = command->rec;
  const GameCommandRecord& theirs = other.command->rec;
  if (mine.dueTick != theirs.dueTick) return mine.dueTick < theirs.dueTick;
  return mine.sequence < theirs.sequence;
}

bool CCmdQueList::IsBefore(const CLListItem& other) const { return GoesBefore(static_cast<const CCmdQueList&>(other)); }

CCmdQueList* CCommandQueue::Insert(std::unique_ptr<CCmdQueList> node) {
  if (node == nullptr || node->command == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // On refusal the parameter still owns the node and frees it on return; the list becomes the
  // owner only through the release below.
  if (!list_.AddSorted(node.get())) return nullptr;
  return node.release();
}

CCmdQueList* CCommandQueue::First() const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return static_cast<CCmdQueList*>(list_.first);
}

std::unique_ptr<CCmdQueList> CCommandQueue::Take(CCmdQueList* node) {
  if (node == nullptr) return nullptr;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  list_.Remove(node);
  return std::unique_ptr<CCmdQueList>(node);
}

void CCommandQueue::Clear() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  CLListItem::FreeAll(list_);
  drainedThrough_ = 0;
}

uint32_t CCommandQueue::DrainedThrough() const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return drainedThrough_;
}

void CCommandQueue::MarkDrained(uint32_t tick) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  drainedThrough_ = tick;
}

int CCommandQueue::Count() const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return list_.count;
}
