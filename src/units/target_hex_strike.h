#pragma once
// A unit's ordered target hex (confirmed order word 5) without a target unit: struck when it lies
// within reach, approached one hex at a time when it does not and the order asks for it, dropped
// when there is nothing to strike there.
#include <cstdint>

class CUnitList;
class CWorld;

// The chance of a strike on `hex` from the unit's hex: (R - D + 1) / R for a reach R of its ground
// range (on the range curve, with the owner's factor) + 1 map units and a distance D of the hexes
// between less one, in map units, + 1 (1 on the unit's hex); 0 beyond reach.
float HexStrikeChance(const CWorld& world, const CUnitList& unit, uint32_t hex);

// The engagement's turn on the ordered target hex.
void EngageTargetHex(CWorld& world, CUnitList& unit);
