#pragma once
// A unit arriving on a hex and leaving one: every placed unit that moves comes onto its new hex
// through EnterHex and off its old one through LeaveHex.
#include <cstdint>

class CUnitList;
class CWorld;

// Takes the unit off the hex it stands on; the hex's presence flags are recounted from the units
// left there while any are.
void LeaveHex(CWorld& world, CUnitList& unit);

// Puts the unit on `hex`: its position, the hex's unit chain, and the hex owner's notice of it
// cleared for the new hex; then the hex is judged as at every turn the unit stands there
// (units/standing_hex_review.h), `actingRegion` being the owner of the unit's base cell (0: none).
// False when the unit did not survive the entry: callers then leave it alone. A dead, typeless,
// reserve or carried unit only takes the position. Aircraft based on a carrier move with it
// (`carriedMove`): they take the hex without judging it.
bool EnterHex(CWorld& world, CUnitList& unit, uint32_t hex, int actingRegion, bool carriedMove = false);
