#include "regions/command_drain.h"

#include "world/command_clock.h"
#include "world/command_queue.h"
#include "world/world.h"

int DrainCommandQueue(CWorld& world) {
  CCommandQueue& queue = world.commandQueue;
  const uint32_t now = LoadCurrentTick(world);
  int applied = 0;
  // Only this thread removes nodes, so the first node stays valid while the lock is released;
  // other threads may insert before or after it meanwhile.
  while (CCmdQueList* first = queue.First()) {
    if (first->command->rec.dueTick > now) break;
    // A command being carried out waits no more: a game saved by it (a multiplayer save) must not
    // hold it, or the game resumed from the file would carry it out again.
    const std::unique_ptr<CCmdQueList> node = queue.Take(first);
    {
      std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
      node->command->Execute(world, true, node->immediateSteps);
    }
    ++applied;
  }
  return applied;
}
