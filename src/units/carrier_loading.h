#pragma once
// A carrier on the map taking its owner's waiting element pools aboard during its turn: one unit's
// boarding step per visit, the carrier asking to be visited again on the next tick while it loads.
// Free carriers load in their free turn, placed ones (installations, launchers) in the long section
// of theirs. Simulation thread, under the simulation lock.
class CUnitList;
class CWorld;
struct FreeTurnState;
struct UnitRecord;

// Whether a carrier loads at this turn: it asked to (unit_flags::kLoadRequest) or its long clock ran
// out. The request is cleared; a load sets it again.
bool LoadingDue(UnitRecord& rec);

// Runs when loading is due (LoadingDue) and the free turn allows it.
void LoadWaitingUnits(FreeTurnState& turn);

// One boarding step of the first of the owner's waiting pools that fits the carrier: its room (slots
// per element x strength less what its stack takes, truncated, at most its capacity for one kind),
// its loading mask and the pools' board masks. On a load the carrier asks to be visited again (unit
// flag kLoadRequest) and counts as changed; true then.
bool LoadOneWaitingUnit(CWorld& world, CUnitList& carrier);
