#pragma once
// The end of an expendable unit (a type with flag 0x2 of its first flag word): standing on its
// destination within 3 pixels of the hex centre, it strikes its target unit, else the hex or the
// facility at its centre, raises the news of its strike class, shows the strike to the local player,
// shakes the two regions' standing after the heaviest strikes and leaves the game. Simulation
// thread, under the simulation lock; reads the confirmed orders and region state only (the local
// player's view decides only what is shown).
#include <cstdint>

class CUnitList;
class CWorld;
struct UnitType;

// Flag 0x2 of a type's first flag word: the unit is spent in one strike at its destination.
bool IsExpendableType(const UnitType& type);

// The strength value of an expendable type that sizes its heaviest strikes (the type's column 30),
// and the sound of its strike (the second of its four sounds).
float StrikeYield(const UnitType& type);
uint8_t StrikeSound(const UnitType& type);

// Strikes when the unit is expendable and stands at its destination, centred. True when it struck:
// the unit has left the game and its turn ends without a new delay.
bool StrikeAtDestination(CWorld& world, CUnitList& unit);
