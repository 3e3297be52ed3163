#pragma once
// The daily region economy in its fixed order. Every machine runs the same steps in the same order
// on the confirmed state (regions 1 to N, products in row order), with the game's floating-point mode
// set on the calling thread; nothing here draws a random number or reads a clock.
class CWorld;

// The end-of-day sequence of the region and world updates, with the end-of-day flag set throughout.
void RunEconomyDay(CWorld& world);
// After a batch of days: the day's accumulators become the shown figures, and the cost rates and
// budget totals are recomputed for both copies.
void RunAfterDayBatch(CWorld& world);
