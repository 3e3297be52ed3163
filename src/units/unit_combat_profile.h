#pragma once
// A unit's combat profile: its attack value against each kind of target and its defence against
// each mode of attack, from its type's ratings, its combat values, its cover and the defence of the
// ground it stands on. Built on first use and kept while it answers to the unit's inputs.
#include <cstdint>

class CUnitList;
class CWorld;
struct UnitCombatProfile;

// The facility that fights from the cell: the first placed, live unit at the hex centre that is not
// carried and not in the reserve; null when there is none.
CUnitList* HexFacility(CWorld& world, uint32_t cell);

// The kind of target the unit is (the index of an attacker's attack values): its type's kind byte,
// 0 for an aircraft at rest; a kind-4 or kind-5 unit in the exposed mode is a kind-3 target, and a
// kind-5 unit hunting surfaced prey a kind-4 one; a kind past the table counts as the first kind of
// its category (0 ground, 3 air, 6 ships, 7 under water, 0 placed). -1 without a type.
int TargetKindOf(const CUnitList& unit);

// The unit's profile, rebuilt when it was not built, its state flag was cleared, or any input it was
// built from has changed since. A unit without a type gets an all-zero profile.
const UnitCombatProfile& CombatProfileOf(CWorld& world, CUnitList& unit);
