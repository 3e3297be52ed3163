#include "sim/scheduled_action.h"

#include "platform/debug_trace.h"
#include "regions/command_clock.h"
#include "world/world.h"

void ScheduledActionList::Add(std::unique_ptr<ScheduledAction> action) {
  if (!action) return;
  const uint32_t due = action->dueTick;
  byDueTick_.emplace(due, std::move(action));
}

std::unique_ptr<ScheduledAction> ScheduledActionList::TakeFirst() {
  if (byDueTick_.empty()) return nullptr;
  std::unique_ptr<ScheduledAction> action = std::move(byDueTick_.begin()->second);
  byDueTick_.erase(byDueTick_.begin());
  return action;
}

int RunDueScheduledActions(CWorld& world, bool catchUp) {
  const uint32_t now = LoadCurrentTick(world);
  ScheduledActionList& list = world.scheduledActions;
  int ran = 0;
  while (const ScheduledAction* first = list.First()) {
    if (first->dueTick > now) break;
    const std::unique_ptr<ScheduledAction> action = list.TakeFirst();
    // Catch-up also runs what is due at this very tick: it is taken off the list here, so the tick's
    // own run would no longer find it.
    if (catchUp || action->dueTick == now) {
      ExecuteScheduledAction(world, *action);
      ++ran;
    } else {
      DebugTrace("Scheduled action of tick %u dropped at tick %u\n", action->dueTick, now);
    }
  }
  return ran;
}
