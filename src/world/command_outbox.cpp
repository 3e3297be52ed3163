/*
 * Posts a batch swapped out of the queue, so the outbox is already empty when posting starts.
 */
#include "world/command_outbox.h"

#include <utility>

size_t CommandOutbox::Flush(CWorld& world) {
  std::vector<std::unique_ptr<CGameCommand>> due;
  due.swap(commands_);
  size_t posted = 0;
  for (std::unique_ptr<CGameCommand>& command : due)
    if (CGameCommand::Post(world, std::move(command), true)) ++posted;
  return posted;
}
