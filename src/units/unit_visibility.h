#pragma once
// Who sees a unit under fog of war: its `spotted` set, one bit per region. The set is part of the
// game every machine computes (fire and the hex owner's awareness read it), so it is worked out only
// from confirmed state: the regions' intelligence spending, the hex owners, and the sensors of the
// units around; never the local player's sight grid.
#include <cstdint>

#include "world/unit_type.h"

class CUnitList;
class CWorld;

// The type's stealth size: how large a mark the unit leaves for others' detection (type byte 166).
inline uint8_t StealthSize(const UnitType& type) { return type.byte166; }

// The detection level a unit needs to be seen: its size and quality, lowered while it is under way,
// turning or on a mission, with the rules of an aircraft at rest.
int StealthThreshold(const CWorld& world, const CUnitList& unit);

// The regions that see the unit from their intelligence and their own ground, and the sensors of the
// other regions' units within reach of its hex. Only with fog of war on and for a unit that is not a
// placed structure; true when the unit's `spotted` set changed (its schedule entry's copy follows).
bool UpdateVisibility(CWorld& world, CUnitList& unit);

// The unit's sensors spot the other regions' units around it (fog of war on; nothing with it off,
// when every unit is seen). Each unit newly spotted has its schedule entry's copy refreshed.
void SpotAroundUnit(CWorld& world, CUnitList& unit);

// The unit's daily look around: who sees it, then what its sensors spot.
void LookAround(CWorld& world, CUnitList& unit);
