#pragma once
// The engagements a unit sits out after entering a hex (its cooldown): ground units by their quality,
// faster for a type of high initiative; ships and others two more; aircraft as they were; a type
// that never engages none.
class CUnitList;
struct UnitType;

// A type without supplies to fire with and without slots for units to launch never engages.
bool NeverEngages(const UnitType& type);

void SetCooldownOnEntry(CUnitList& unit);

// A ground unit's cooldown before rounding: slower for poor quality factors A to C, quicker for
// experience (E), shortened by the type's initiative.
float GroundCooldownValue(const CUnitList& unit);

// The engagement of a turn at the 3-tick mark: a unit of a type that never engages skips it and its
// cooldown is cleared; a unit with a cooldown sits it out, counts its cooldown down and counts as
// changed. True when the unit does not engage.
bool SitOutEngagement(CUnitList& unit);
