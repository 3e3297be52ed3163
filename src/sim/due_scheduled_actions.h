#pragma once
// Running the scenario's scheduled actions as their ticks come, from the world's list.
class CWorld;
struct ScheduledAction;

// Carries out one scheduled action on the world when its regions are found and its conditions
// allow it, then raises its news (none when it runs more than a tick late). True when it ran.
bool ExecuteScheduledAction(CWorld& world, const ScheduledAction& action);

// Takes from the world's list, freeing each, every action due before the current tick and, without
// catch-up, those due at it. Each tick runs those due exactly at it (without catch-up); one missed
// is freed unrun. The session start runs, once, with catch-up, those already overdue: an action due
// at the start's own tick stays on the list for the first tick, which runs it on time, with its news.
// Returns how many ran.
int RunDueScheduledActions(CWorld& world, bool catchUp);
