#pragma once
// Units leaving a carrier: one member set down (DetachFromStack), or the whole stack let go
// (ReleaseStack) when the carrier is withdrawn, removed or hands its aircraft back. Simulation thread,
// under the simulation lock.
class CUnitList;
class CWorld;

// Takes `unit` off the stack of `carrier` and sets it down: its speed and cooldown as a free unit's,
// shaken (qualityD 0.6), on its follow-up hex (order word 6) or else the carrier's hex; set down
// elsewhere than the carrier's hex it loses a fifth of its qualityA unless its type lands anywhere.
// It enters that hex as any unit does, and may die there.
void DetachFromStack(CWorld& world, CUnitList& carrier, CUnitList& unit);

// Lets go of every unit `carrier` carries directly: a carried unit is set down at the carrier's hex
// (removed quietly too, with `remove`); an attached unit's orders end and it goes back into its
// owner's reserve whole. The aircraft based on the carrier leave for the hex it faces.
void ReleaseStack(CWorld& world, CUnitList& carrier, bool remove);

// An attached unit goes back into its owner's reserve whole: its orders end, it leaves the stack and
// the map and is filed among the owner's reserve units.
void ReturnAttachedToReserve(CWorld& world, CUnitList& carrier, CUnitList& unit);
