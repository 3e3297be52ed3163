/*
 * Holds one named block of bytes, shared read-only under a lock, so a new Keep leaves earlier
 * readers' bytes intact.
 */
#include "world/session_saved_game.h"

void SessionSavedGame::Keep(std::string_view name, std::vector<uint8_t> bytes) {
  // Built before locking, so the lock is held briefly.
  auto kept = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  const std::lock_guard<std::mutex> hold(lock_);
  name_ = std::string(name);
  bytes_ = std::move(kept);
}

SessionSavedGame::Bytes SessionSavedGame::Find(std::string_view name) const {
  const std::lock_guard<std::mutex> hold(lock_);
  return name == name_ ? bytes_ : nullptr;
}

void SessionSavedGame::Clear() {
  const std::lock_guard<std::mutex> hold(lock_);
  name_.clear();
  bytes_.reset();
}
