#pragma once
// One step of a unit's boarding order toward a carrier. Simulation thread, under the simulation
// lock.
class CUnitList;
class CWorld;

// `target` null means the unit's second target unit (confirmed order word 8); `force` skips the
// capacity test.
void TransferWithTargetUnit(CWorld& world, CUnitList& unit, CUnitList* target, bool force);
