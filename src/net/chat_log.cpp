/*
 * Keeps a bounded list of chat lines; each method holds the one lock for its whole body and hands
 * out copies, so callers get no reference into the list.
 */
#include "net/chat_log.h"

#include <algorithm>
#include <utility>

size_t ChatLog::Append(ChatLine line, int historyCap) {
  const std::lock_guard<std::mutex> hold(lock_);
  // Clear does not reset the counter, so a serial held from before it finds nothing afterwards.
  line.serial = ++lastSerial_;
  lines_.push_back(std::move(line));
  // A cap of 0 or below still leaves room for one line, so the line just appended survives the
  // trim.
  const size_t limit = static_cast<size_t>(std::max(historyCap, 0)) + 1;
  if (lines_.size() > limit)
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<ptrdiff_t>(lines_.size() - limit));
  changed_ = true;
  return lines_.size();
}

void ChatLog::Clear() {
  const std::lock_guard<std::mutex> hold(lock_);
  lines_.clear();
  changed_ = true;
}

std::vector<ChatLine> ChatLog::Lines() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return lines_;
}

std::optional<ChatLine> ChatLog::Find(uint32_t serial) const {
  const std::lock_guard<std::mutex> hold(lock_);
  for (const ChatLine& line : lines_)
    if (line.serial == serial) return line;
  return std::nullopt;
}

bool ChatLog::TakeChanged() {
  const std::lock_guard<std::mutex> hold(lock_);
  return std::exchange(changed_, false);
}
