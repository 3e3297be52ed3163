/*
 * Guards each list operation with the shared lock and frees items as they leave the list.
 */
#include "world/sys_command_queue.h"

void CSysCommandQueue::Append(std::unique_ptr<SysCommand> command) {
  if (command == nullptr) return;
  auto item = std::make_unique<CCmdSysList>(std::move(command));
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // The list owns the item only if it accepted it; otherwise the pointer frees it here.
  if (list_.AddTail(item.get())) item.release();
}

CCmdSysList* CSysCommandQueue::First() const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return static_cast<CCmdSysList*>(list_.first);
}

CCmdSysList* CSysCommandQueue::RemoveAndNext(CCmdSysList* item) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  list_.Remove(item);
  delete item;
  // Reads the head afresh, so commands appended during the last run are reached.
  return static_cast<CCmdSysList*>(list_.first);
}

void CSysCommandQueue::Clear() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  CLListItem::FreeAll(list_);
}

int CSysCommandQueue::Count() const {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return list_.count;
}
