#pragma once
// Two looks a free unit takes at the hexes around it: whether it must halt before the hex it steps
// into next, and, on its 18-tick clock, whether an idle unit moves on from where it stands.
// Simulation thread, under the simulation lock.
#include <cstdint>

struct FreeTurnState;
class CUnitList;
class CWorld;

// Units at war with the unit's owner on `hex` or one of its six neighbours (hostility judged from the
// unit's own hex).
bool EnemiesAround(CWorld& world, const CUnitList& unit, uint32_t hex);

// Sets or clears the halt before the next hex of a unit stepping toward it under a move order (order
// word 12 bit 0, bit 4 kept with it, and the crowded-next-hex move flag): a crowd of its own units
// there, a foreign hex its owner may not enter, or enemies around the next hex that stand around its
// own hex as well. Other units keep word 12 as it is: bit 0 also marks a unit arrived.
void CheckHexContact(CWorld& world, CUnitList& unit);

// The unit's look at its hex (an aircraft's at its base hex): an idle unit fit to go on (fuel,
// disorder and morale) moves on to the first neighbour in direction order that it may enter and that
// a region at war with its owner holds. A unit under a movement order, or breaking off and on its way
// home, is never turned aside.
void UpdateAtHex(FreeTurnState& turn);
