#pragma once
// A unit arriving on a hex and leaving one: every placed unit that moves comes onto its new hex
// through EnterHex and off its old one through LeaveHex.
#include <cstdint>

class CUnitList;
class CWorld;

// Takes the unit off the hex it stands on; the hex's presence flags are recounted from the units
// left there while any are.
void LeaveHex(CWorld& world, CUnitList& unit);

// Whether the unit may take the ground it stands on when it belongs to `hexOwner`: a type that
// occupies (a ground type with stocks), not held by its orders or fatigue, of a region that takes
// ground, and supplied unless the ground is its owner's.
bool MayOccupy(const CWorld& world, const CUnitList& unit, int hexOwner);

// Puts the unit on `hex`: its position, the hex's unit chain, and the hex owner's notice of it
// cleared for the new hex. A unit that may occupy takes an owned hex of a region at war with its
// owner when no enemy stands there (and the open neighbours with it when no enemy stands next to
// it); each hex taken costs it an eighth of its supply need. False when the unit did not survive the entry: callers
// then leave it alone. A dead, typeless, reserve or carried unit only takes the position.
bool EnterHex(CWorld& world, CUnitList& unit, uint32_t hex);
