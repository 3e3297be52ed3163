#pragma once
// A unit withdrawn into its owner's reserve at a base: off the map, filed among the reserve units,
// keeping its strength; deployment brings it back. Simulation thread, under the simulation lock.
class CUnitList;
class CWorld;

// Withdraws the unit at a base for its branch with slots on its own hex (a ship also at its base hex
// one hex away, which it enters first), on its owner's ground. False, with nothing changed, for a
// carried or base-bound unit, the elimination unit, no such base or foreign ground; false as well
// when a ship died entering its base hex. Its hold-target and stack bits survive the cancel.
bool Withdraw(CWorld& world, CUnitList& unit);

// The 6-tick clock's withdrawal on order (order kinds with 0x4 and none of 0xFF8002): true when the
// unit went into the reserve or is dead, and its turn ends there; otherwise the order's bits say what
// comes next (retry later, ask the owner, or give up).
bool WithdrawOnOrder(CWorld& world, CUnitList& unit);
