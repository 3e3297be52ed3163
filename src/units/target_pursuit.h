#pragma once
// A unit with a target order keeps on its target's heels: at each turn of its order section it
// checks that the target it follows still stands on the map and is known to its owner, and sends
// itself to the target's hex; a lost target ends the orders.
class CUnitList;
class CWorld;

// Follows the unit's target (order word 7, or word 8 for a second-unit order; an attached unit only
// word 7, and only when its type pursues): marks contact while the target shares its hex, redirects
// toward a known target elsewhere (not when the target stands on the destination already), and
// cancels the orders of a unit whose target is gone or out of sight (an attached unit keeps them).
void PursueTargetUnit(CWorld& world, CUnitList& unit);
