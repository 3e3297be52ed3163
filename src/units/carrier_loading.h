#pragma once
// A carrier on the map taking its owner's waiting element pools aboard during its turn: one unit's
// boarding step per visit, the carrier asking to be visited again on the next tick while it loads.
// Simulation thread, under the simulation lock.
struct FreeTurnState;

// Runs when the carrier asked to load (unit flag 0x8000000) or its long clock ran out; the request
// is cleared on entry and set again when a unit was loaded.
void LoadWaitingUnits(FreeTurnState& turn);
