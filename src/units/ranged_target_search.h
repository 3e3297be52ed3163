#pragma once
// The search over every enemy region's units within the reach of a unit's weapons: the expensive
// search of a unit's turn, so it reads positions and sightings from the schedule entries, rejects
// by row, column and sighting before it measures a distance, and runs only every so many ticks.
#include <array>
#include <cstdint>

#include "units/target_search.h"

class CUnitList;
class CWorld;

// The actor's reach against each target category in hexes (0: it cannot engage them), and its
// longest range in map distance units.
struct WeaponReach {
  std::array<int32_t, 4> hexes{};
  float longest = 0.0f;
};
// Ranges below 400 follow the world's range curve (for category 0 only with ranged weapons or for the
// air branch) unless the session turns it off; ranged weapons against categories 0 and 2 are scaled
// by the owner's factor. An attached unit reaches as far as its range estimate allows, at most 9.
WeaponReach ReachOf(const CWorld& world, const CUnitList& actor);

// The ticks between two ranged searches: (base - perRating x turnaround) x (2 - quality E) x
// (2 - the owner's alert level), at least 12, and five times that for a unit that has fired.
int32_t RangedSearchInterval(CWorld& world, const CUnitList& actor, int base, int perRating);

// Whether the search runs at this turn: `readyTicks` beyond the interval or at its cap; then it is
// restarted at 0.
bool TakeRangedSearchTurn(CUnitList& actor, int32_t interval);

// Hexes between the centre and an entry `dx` columns (already the short way round) and `dyRows` rows
// away, on the grid whose odd columns stand half a hex lower.
int32_t RangedHexDistance(int32_t dx, int32_t dyRows, int32_t centreColumn, int32_t entryColumn);

// The best target within reach from `centre`: units of enemy regions (and of the owner's target
// regions, where the contact test finds them enemies) in the field lists of kinds 0 to 3, known to
// the actor's owner, scored by their value over (distance squared + 1); a later one
// wins only when strictly better. Null when none.
CUnitList* RangedTarget(CWorld& world, CUnitList& actor, const WeaponReach& reach, uint32_t centre, TargetScore score);
