#pragma once
// The interface's request to deploy a reserve unit. In single player as in a network game it posts
// command 274: the working call shows the unit as pending on this machine at once, and the unit
// reaches the map at the command's due tick, on the simulation thread, on every machine alike.
class CUnitList;
class CWorld;

// Refuses (false) a unit whose deployment this machine already asked for, a region whose money not
// yet reserved is not above the unit's cost, and, unless the unit flies, a hex already holding 10
// units of its category of the owner and its allies (under fog, those the owner sees); otherwise
// posts command 274 for the unit's owner and answers whether it was posted.
bool SetDeployMode(CWorld& world, CUnitList& unit);
