/*
 * Drains the list from its front, relying on the earliest action coming first: the loop ends at
 * the first one not yet due.
 */
#include "sim/due_scheduled_actions.h"

#include "platform/debug_trace.h"
#include "world/command_clock.h"
#include "world/scheduled_action.h"
#include "world/world.h"

int RunDueScheduledActions(CWorld& world, bool catchUp) {
  const uint32_t now = LoadCurrentTick(world);
  ScheduledActionList& list = world.scheduledActions;
  int ran = 0;
  while (const ScheduledAction* first = list.First()) {
    if (first->dueTick > now || (catchUp && first->dueTick == now)) break;
    // Off the list before it runs, so it is freed even when its conditions refuse it.
    const std::unique_ptr<ScheduledAction> action = list.TakeFirst();
    if (catchUp || action->dueTick == now) {
      if (ExecuteScheduledAction(world, *action)) ++ran;
    } else {
      DebugTrace("Scheduled action of tick %u dropped at tick %u\n", action->dueTick, now);
    }
  }
  return ran;
}
