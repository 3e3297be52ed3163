#pragma once
// A unit at its destination settling at its base: an aircraft lands on its base hex (an air base,
// a carrier with room, or a supplied hex where it may stand), a ship ties up within one hex of the
// harbour on its base hex. A unit that finds no place there plans again instead.
#include <cstdint>

#include "units/free_unit_turn_state.h"

// A placed unit of the hex that serves: alive, typed, not held back, not in the reserve, of a type
// with `typeFlag` (or `typeFlag2`), and with room for based units when `withRoom`.
bool ServingUnitOn(CWorld& world, uint32_t hex, uint32_t typeFlag, uint32_t typeFlag2, bool withRoom = false);

// Lands or ties up the unit when it stands at its base; `arrived` is cleared when the unit must plan
// again instead.
void LandOrTieUp(FreeTurnState& turn, bool& arrived);

// The end of a based unit's wait at its base: its waiting order kinds and turned mark go, and its
// arrival completes when it stands on its destination.
void SettleBasedUnit(FreeTurnState& turn, bool& arrived);

// More than 10 units of the unit's category on its hex (17 aircraft at an air base with room, where
// only based aircraft count themselves) mark it crowded.
void MarkCrowdedHex(FreeTurnState& turn);
