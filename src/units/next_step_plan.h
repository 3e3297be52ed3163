#pragma once
// Where a unit heads now: its destination when its range reaches it, else a base on the way (the
// one at the destination, the base it came from, the nearest base the base search finds, a carrier
// or a tanker), toward which it is redirected.
#include <cstdint>

class CUnitList;
class CWorld;

// `first`: the planning of an order (own bases only, with slots) rather than of the movement;
// `keepBase`: the unit's base hex stays its base; `relationMask` (15: any) what the owners of the
// destination and bases must be to the unit's owner. Returns the hex the unit heads for (its hex
// when planning is blocked).
uint32_t PlanNextStep(CWorld& world, CUnitList& unit, bool first, bool keepBase, uint32_t relationMask);
