#pragma once
// The turn of a unit in a carrier's stack, run by the unit tick instead of the free-unit turn. An
// attached unit (unit flag 0x800) is a pool of elements its carrier launches: it goes back to the
// reserve when ordered and its carrier stands where that is allowed, rests after each launch, and
// when ready launches a wave at the most rewarding enemy within reach. A carried unit rides until
// its carrier reaches the hex where it is to leave, and is then set down beside or under it.
// Simulation thread, under the simulation lock; reads confirmed state only.
#include <cstdint>
#include <optional>

class CUnitList;
class CWorld;

// The turn, after the tick has marked the unit unchanged and counted down its step clock. Returns
// the delay before the next turn (the rest of an attached unit, or of a carried one while nothing
// changes, lengthened at the single player's top speed), or nothing when the turn ended without one
// (the unit was set down or removed).
std::optional<int32_t> RunCarriedUnitTurn(CWorld& world, CUnitList& unit, int elapsed, bool wasUnchanged);

// The rest an attached unit takes after a launch before it is ready again: (base - 4 x the carrier
// type's turnaround rating) x (2 - the carrier's quality E) x (2 - the owner's alert level), at least
// 12; base 150 for a carrier that serves as an air base, 20 for another aircraft, 60 otherwise.
int32_t AttachedTurnaround(CWorld& world, const CUnitList& carrier);

// Whether the carrier can serve its aircraft as a base.
bool IsBaseCapable(const CUnitList& carrier);

// The landing hex for a carried unit whose carrier is off the map, of a region with its own landing
// zones (`zones` holds the two hexes for odd and even unit ids): the zone moved by
// v = (7 x tick + 1) x id, v mod 90 columns and (v mod 120) - 60 rows, v a signed 32-bit value
// computed without overflow.
uint32_t OffMapLandingHex(uint32_t oddZone, uint32_t evenZone, uint32_t tick, uint32_t unitId);
