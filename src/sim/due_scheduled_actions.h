#pragma once
// Running the scenario's scheduled actions as their ticks come, from the world's list.
class CWorld;
struct ScheduledAction;

// Carries out one scheduled action on the world.
void ExecuteScheduledAction(CWorld& world, const ScheduledAction& action);

// Takes from the world's list every action due by the current tick, freeing each: run each tick
// without catch-up, the actions due exactly now run; run once at session start with catch-up, those
// due now or before run. Returns how many ran.
int RunDueScheduledActions(CWorld& world, bool catchUp);
