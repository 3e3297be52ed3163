#include "world/command_outbox.h"

#include <utility>

void CommandOutbox::Queue(std::unique_ptr<CGameCommand> command) {
  std::lock_guard<std::mutex> hold(mutex_);
  commands_.push_back(std::move(command));
}

size_t CommandOutbox::Flush(CWorld& world) {
  std::vector<std::unique_ptr<CGameCommand>> due;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    due.swap(commands_);
  }
  size_t posted = 0;
  for (std::unique_ptr<CGameCommand>& command : due)
    if (CGameCommand::Post(world, std::move(command), true)) ++posted;
  return posted;
}

size_t CommandOutbox::Size() {
  std::lock_guard<std::mutex> hold(mutex_);
  return commands_.size();
}
