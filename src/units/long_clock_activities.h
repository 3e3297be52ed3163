#pragma once
// A free unit's activities on its 18-tick clock after the break-off rules: the look at its hex, the
// idle limit, the relief of a crowded hex and the long idleness that sends a unit home and, idle
// again, disbands it. Simulation thread, under the simulation lock.
struct FreeTurnState;

// False when the unit left the game: its turn ends there.
bool RunLongClockActivities(FreeTurnState& turn);
