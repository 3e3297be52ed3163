// Carrying out a scheduled action: a stand-in until the session's scheduled actions are built. It
// only reports the action it was given.
#include "platform/debug_trace.h"
#include "sim/due_scheduled_actions.h"
#include "world/scheduled_action.h"

void ExecuteScheduledAction(CWorld&, const ScheduledAction& action) {
  DebugTrace("Scheduled action of tick %u (flags %08x) not carried out yet\n", action.dueTick, action.actionFlags);
}
