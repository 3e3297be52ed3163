#pragma once
// The simulation's own change of a unit's destination: what cancelling the destination, adding the
// redirect kind and setting the new destination hex do to the confirmed block, in one step, with the
// speed, the range and the route recomputed. It is no command: it steps no outstanding-change counter
// (a command of this machine still outstanding keeps the working block it shows), and the working
// block follows the confirmed one when none is outstanding.
#include <cstdint>

class CUnitList;
class CWorld;

// Sends the unit toward `hex` on its return leg (`useReturnPath`) or its path; `finishPaths` marks
// the route it walked finished. Returns the new route's goal.
uint32_t RedirectToHex(CWorld& world, CUnitList& unit, uint32_t hex, bool useReturnPath, bool finishPaths);
