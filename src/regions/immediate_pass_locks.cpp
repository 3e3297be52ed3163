#include "regions/immediate_pass_locks.h"

#include "world/command_codes.h"
#include "world/world.h"

ImmediatePassLocks::ImmediatePassLocks(CWorld& world, uint32_t code) {
  // Whatever the speed now: a game paused between here and the pass is saved in the pass.
  if (code != command_code::kSaveMultiplayerGame) return;
  simulation_ = std::unique_lock<std::recursive_mutex>(world.Lock(WorldLock::kSimulation));
  loans_ = std::unique_lock<std::recursive_mutex>(world.Lock(WorldLock::kLoans));
}
