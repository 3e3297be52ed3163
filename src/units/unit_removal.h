#pragma once
// A unit leaving the game: killed, lost, disbanded or given up. The record is never freed here: it is
// flagged dead, taken off its hex, its schedule list and its carrier's stack, and every handle to it
// resolves to none from then on; the world frees it at the next tick's reclaim point
// (CWorld::ReclaimDeadUnits), where no turn, pass or frame holds it.
#include <cstdint>

class CUnitList;
class CWorld;

// The special unit type whose loss makes its owner's defeat check run.
inline constexpr uint16_t kEliminationUnitType = 6001;

// Removes the unit and its stack from the game. `quiet` leaves out the owner's removal and loss
// bookkeeping (a unit given up rather than lost). Returns the number of units removed: the unit (0 when
// it was dead already) and every member of its stack. Simulation thread, under the simulation lock.
int RemoveUnitFromGame(CWorld& world, CUnitList& unit, bool quiet);
