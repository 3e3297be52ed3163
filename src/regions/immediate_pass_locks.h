#pragma once
// The locks that a command's immediate pass takes and that come before the command-queue lock in the
// lock order. Posting and the network intake run the immediate pass under the queue lock, so they
// take these first and hold them until the pass is done. Only the multiplayer save needs any: while
// the game is paused its immediate pass writes the whole game, which takes the simulation lock and
// then the loans lock. Taken inside the pass, they would nest in the queue lock against the order,
// and a post that waits for the simulation lock while holding the queue lock deadlocks with an end
// of day that posts a command while it holds the simulation lock.
#include <cstdint>
#include <mutex>

class CWorld;

class ImmediatePassLocks {
 public:
  // Takes the locks that the immediate pass of `code` needs, in order; none for most codes.
  ImmediatePassLocks(CWorld& world, uint32_t code);
  ImmediatePassLocks(const ImmediatePassLocks&) = delete;
  ImmediatePassLocks& operator=(const ImmediatePassLocks&) = delete;

 private:
  std::unique_lock<std::recursive_mutex> simulation_;
  std::unique_lock<std::recursive_mutex> loans_;  // released first
};
