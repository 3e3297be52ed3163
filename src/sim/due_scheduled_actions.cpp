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
