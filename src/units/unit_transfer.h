#pragma once
// One step of a unit's boarding order toward a carrier: the whole unit joins the carrier's stack,
// or an attached unit hands one element over. Simulation thread, under the simulation lock.
class CUnitList;
class CWorld;

// `target` null means the unit's second target unit (confirmed order word 8); `force` skips the
// capacity test.
void TransferWithTargetUnit(CWorld& world, CUnitList& unit, CUnitList* target, bool force);
