#pragma once
// A unit walking its route: the path it follows (its return leg while that is active), and the
// cursor moved on when the unit enters the hex its current step leads to.
#include <cstdint>

#include "world/step_rules.h"

class CUnitList;
class CUnitPath;
class CWorld;

// The route the unit walks now: its active return leg, else its path; null when it has neither.
CUnitPath* WalkedPath(CUnitList& unit);

// The unit entered `hex`, the hex its planned step led to: the walked path's cursor moves one step
// on; at the end of the segment its steps are released, and at a waypoint the next segment is
// planned under `rules`.
void AdvancePathCursor(CWorld& world, CUnitList& unit, uint32_t hex, const StepRules& rules);
