#pragma once
// Placing a new structure on a hex: a centre structure (position 6, one per hex) or a side structure
// (positions 0-5) with the prerequisites, the centre and the site that its type asks for.
#include <cstdint>

class CWorld;

inline constexpr int kJunctionUnitType = 21902;

// The centre structure a type's placement byte asks for on its hex (types 21004, 21006, 21003 and
// 21002 by bits 0x8, 0x4, 0x2 and 0x1, the first that is set), or 0 for none.
int AutomaticCentreType(uint8_t placement);

// Returns 1 when the structure was placed (or, with checkOnly, could be), else 0. Unconfirmed, the
// unit is made in the working copy only (held back from the hex summaries) and the missing
// automatic centre and prerequisites are posted as commands 288 for regions played or run here;
// confirmed, a unit that the working pass made with the same id on the hex is taken over, and one
// left behind by a refused placement is discarded. Without `complete` the structure is under
// construction: strength 0, in refit.
int PlaceNewUnit(CWorld& world, uint32_t cell, bool confirmed, uint32_t id, int region, int typeNumber, float strength,
                 bool checkOnly, bool complete, uint8_t position);

// Removes the unit with `id` that an unconfirmed pass made on the cell and no confirmed pass took
// over (the confirmed pass of its command found the placement refused).
void DiscardWorkingPassUnit(CWorld& world, uint32_t cell, uint32_t id);
