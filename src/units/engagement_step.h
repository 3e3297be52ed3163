#pragma once
// The engagement of a free unit's step section: what it fires at (its carried units' strike, a
// contact on the hex it steps into, the hexes around it, its ordered target), the target order kept
// in step with the throttled map-wide search, and the upkeep that follows: speed after a change of
// state, the return for resupply, recovery from disorder, the second target and the one-shot order
// bit.
#include "units/target_search.h"

class CUnitList;
class CWorld;

void RunEngagementStep(CWorld& world, CUnitList& unit, const EngagementRules& rules);
