#pragma once
// Quiet ownership changes of a hex (trades, annexations, the daily redraw of borders) and the small
// hex facts that ownership changes share with capture.
#include <cstdint>

class CUnitList;
class CWorld;
struct HexCell;

// Hands the hex to `newOwner`, moving its population value and hex counts from the old owner's
// region to the new one's; with `follow` the second region byte follows when it named the old owner.
// Returns 0 when the owner is unchanged (or the cell is off the map), else 1.
uint32_t SetHexOwner(CWorld& world, uint32_t cell, int newOwner, bool follow);

// Built-up: the terrain's first value is not 0 or the hex is a city.
bool HexIsBuiltUp(const CWorld& world, const HexCell& hex);
// The decoded population value of the cell (0 off the map).
float HexPopulationValue(const CWorld& world, uint32_t cell);

// A structure standing on its hex for good: structure flag, alive, typed and not held back.
bool IsStandingStructure(const CUnitList& unit);
// Every standing structure of the hex takes `newOwner` and moves to the new owner's structure (or
// centre) schedule list; its working order block is set equal to its confirmed block.
void HandStructuresTo(CWorld& world, uint32_t cell, int newOwner);
