#pragma once
// The turn of a unit placed on its hex (an installation or emplacement) or of category 4: its aim
// turns toward its aim target, and every third tick it fires at enemies on its hex and around it or
// at its ordered target, looks for the best enemy within its weapons' reach over the whole map, and
// recovers from disorder; at the end it chooses how long it sleeps.
#include <cstdint>

#include "units/target_search.h"

class CUnitList;
struct UnitRecord;
class CWorld;

// The raw delay before the unit's next turn (the scheduler's end rule follows): 0 for a unit without
// strength, 255 for one that is not available or an idle installation without any capacity or
// weapon, else the step clock less 1 or a longer rest while it stays unchanged.
int32_t RunPlacedUnitTurn(CWorld& world, CUnitList& unit, int elapsed, bool wasUnchanged, const EngagementRules& rules);

// Turns the aim angle toward its target by pi/30 a tick the short way round, snapping to it when less
// than one tick's turn remains; the angle stays in [0, 2 pi). True when it moved.
bool TurnAim(UnitRecord& rec, int elapsed);
