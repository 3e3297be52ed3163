#pragma once
// Game commands that the simulation decides on while it holds a lock a post may not be taken under
// (a post takes the command-queue lock, which comes before the units lock in the lock order). They
// are made at once, with the due tick of the moment, and posted once that lock is released. An
// outbox belongs to the call that fills and flushes it, on one thread.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "world/game_command.h"

class CWorld;

class CommandOutbox {
 public:
  void Queue(std::unique_ptr<CGameCommand> command) { commands_.push_back(std::move(command)); }
  // Posts the queued commands in the order they were queued; returns how many were posted.
  size_t Flush(CWorld& world);
  size_t Size() const { return commands_.size(); }

 private:
  std::vector<std::unique_ptr<CGameCommand>> commands_;
};
