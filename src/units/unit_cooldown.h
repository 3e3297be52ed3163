#pragma once
// The engagements a unit sits out after entering a hex (its cooldown): ground units by their quality,
// faster for a type of high initiative; ships and others two more; aircraft as they were; a type
// without supplies or slots none.
class CUnitList;

void SetCooldownOnEntry(CUnitList& unit);

// A ground unit's cooldown before rounding: slower for poor quality factors A to C, quicker for
// experience (E), shortened by the type's initiative.
float GroundCooldownValue(const CUnitList& unit);

// The engagement of a turn at the 3-tick mark: a unit with a cooldown sits it out, counts its
// cooldown down and counts as changed; true when it sat it out.
bool SitOutEngagement(CUnitList& unit);
