#pragma once
// Game commands that the simulation decides on while it holds a lock a post may not be taken under
// (a post takes the command-queue lock, which comes before the units lock in the lock order). They
// are made at once, with the due tick of the moment, and posted once that lock is released. The
// outbox's own mutex is a leaf: nothing is taken while it is held, and the commands are posted after
// it is released.
#include <memory>
#include <mutex>
#include <vector>

#include "world/game_command.h"

class CWorld;

class CommandOutbox {
 public:
  void Queue(std::unique_ptr<CGameCommand> command);
  // Posts the queued commands in the order they were queued; returns how many were posted.
  size_t Flush(CWorld& world);
  size_t Size();

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<CGameCommand>> commands_;
};
