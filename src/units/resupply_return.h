#pragma once
// A unit short of supplies after its engagement heads back for more: an aircraft with room for them
// and a ship, neither carrying units, plan their way to a base; other units under a one-shot target
// order mark it done for the owner's AI.
class CUnitList;
class CWorld;

void ReturnForResupply(CWorld& world, CUnitList& unit);
