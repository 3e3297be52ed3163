#include "regions/command_drain.h"

#include <memory>
#include <mutex>

#include "world/command_clock.h"
#include "world/command_queue.h"
#include "world/world.h"

int DrainCommandQueue(CWorld& world) {
  CCommandQueue& queue = world.commandQueue;
  const uint32_t now = LoadCurrentTick(world);
  int applied = 0;
  // Only this thread removes nodes; other threads may insert before or after the first meanwhile.
  while (true) {
    std::unique_ptr<CCmdQueList> node;
    {
      // What arrives after this look and is due by now is late (command_intake.h).
      std::lock_guard<std::recursive_mutex> hold(queue.Lock());
      CCmdQueList* first = queue.First();
      if (first == nullptr || first->command->rec.dueTick > now) {
        queue.MarkDrained(now);
        break;
      }
      // A command being carried out waits no more: a game saved by it (a multiplayer save) must not
      // hold it, or the game resumed from the file would carry it out again.
      node = queue.Take(first);
    }
    {
      std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
      node->command->Execute(world, true, node->immediateSteps);
    }
    ++applied;
  }
  return applied;
}
