#pragma once
// What a free unit's orders ask of it on its 6-tick clock besides withdrawal: to merge with a unit of
// its type on its hex, to split into two halves, to give up a stand no enemy threatens any more, and
// to be disbanded at its base. Simulation thread, under the simulation lock.
struct FreeTurnState;
class CUnitList;
class CWorld;

// Merges and splits are measured in the strength a unit of its type counts as whole at (the class
// scale). The merge (order word 1 bit 0x4000000) with the second target unit, the split (bit 0x2000000) and
// the stand given up when no enemy is near (bit 0x400000), in that order.
void MergeSplitOrStandDown(FreeTurnState& turn);

// Disbands a based unit of a branch other than 0 whose order word 1 asks for it (bits 0x18000000;
// sold with 0x10000000). True when it was disbanded: its turn ends.
bool DisbandAtBase(CWorld& world, CUnitList& unit);
