#pragma once
// A unit changing hands: captured where it stands, handed over by a deal, defecting, or passed on when
// its region falls. Simulation thread, under the simulation lock.
class CUnitList;
class CWorld;

// Hands the unit (with every unit it carries) to region `newOwner`. A unit in the reserve moves as a
// reserve entry: it stays in the reserve, filed among the new owner's reserve units, its product stock
// taken into the new owner's first product. The elimination unit and base-bound units are removed
// quietly instead. Any other unit has its orders ended and goes to the new owner's nearest base for
// its branch, where it enters the hex; with no such base it is removed quietly. Without
// `keepQualities` the capture costs it its training, experience and kills, and readiness and morale
// by how the two owners stood: at war readiness 0.1 and morale halved, allied both down a tenth,
// otherwise readiness down two fifths and morale halved. A dead unit, a unit without a type or a
// new owner that is no region or the present one changes nothing.
void ChangeOwner(CWorld& world, CUnitList& unit, int newOwner, bool keepQualities);
