#pragma once
// Picks the structure shown at the interface's selected cell.
#include <cstdint>

class CGameInterface;
class CWorld;

// Selects the first live structure on the selected cell whose position byte is `position` (6 the
// hex centre, 0..5 a side), with its type; none when there is no such structure or no selected cell.
// Returns the position, or 0 when nothing was found.
int FindUnitAtHex(CGameInterface& gameInterface, CWorld& world, uint8_t position);
