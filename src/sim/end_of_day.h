#pragma once
// The regions' and the world's daily work around the days of the clock, in its fixed order: every
// machine of a game runs the same steps in the same order on the confirmed state (players' slots in
// ascending order, with the game's floating-point mode set on the calling thread). Each holds the
// simulation lock for its whole run: the window and AI threads read the regions meanwhile, and a
// save or a digest taken on another thread waits for the whole day's work instead of seeing half of
// it. The steps themselves are those of `steps` (sim/clock_steps.h).
class CWorld;
class ClockSteps;

// At each wake of the clock, before its days: the playing regions' daily accumulators start again.
void ResetDailyAccumulators(CWorld& world, ClockSteps& steps);
// The end of each game day, after its minute ticks and the change of date.
void EndOfDay(CWorld& world, ClockSteps& steps);
// After each batch of days: the day's figures published and the budgets recomputed, the state
// report written (with the full breakdown on every batch when `fullDailyLog`), the batch counted.
void AfterDayBatch(CWorld& world, ClockSteps& steps, bool fullDailyLog = false);
