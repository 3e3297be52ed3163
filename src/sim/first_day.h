#pragma once
// The first day of a new game, run once on the window thread right after the session's start, so
// that every value the screens show is filled before the player sees the game. It computes in the
// game's floating-point mode (whatever the window thread's own), as the simulation thread would: a
// host and a client whose first days ran on different threads must not differ.
class CWorld;

// With the sight upkeep off meanwhile and the simulation lock held: the coverage flood of the cities,
// the daily map pass, each active region's opening population (its hexes' sum of the day, and the
// rest of its reference population still to place), the starting population placed, the full
// coverage flood, the initial debt loans (sim/initial_debt_loans.h), the end of day and the
// after-batch step (the batch counter becomes 1); then each active region's previous-day snapshot
// and the base hexes it lacks (categories 0 ground, 1 air, 2 naval; the ground base is the capital
// when no base unit serves); last every unit's sight.
void RunFirstDay(CWorld& world);
