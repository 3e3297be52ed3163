/*
 * Holds owned actions in a multimap by due tick, handing ownership back from the front.
 */
#include "world/scheduled_action.h"

void ScheduledActionList::Add(std::unique_ptr<ScheduledAction> action) {
  if (!action) return;
  const uint32_t due = action->dueTick;
  byDueTick_.emplace(due, std::move(action));
}

std::unique_ptr<ScheduledAction> ScheduledActionList::TakeFirst() {
  if (byDueTick_.empty()) return nullptr;
  // Moved out first, as erasing destroys the entry.
  std::unique_ptr<ScheduledAction> action = std::move(byDueTick_.begin()->second);
  byDueTick_.erase(byDueTick_.begin());
  return action;
}
