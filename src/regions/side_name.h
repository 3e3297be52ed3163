#pragma once
// The name of a side of the world's two blocs, as the panels and the news say it.
#include <string>

class CWorld;

// Side 0..4 (a sphere band): the side's localised format ("spherenames") with its "%s" filled by the
// name of the first bloc leader for sides 0 and 1, of the second for the others; at most 23
// characters. A side outside the list is the empty text, a missing leader an empty name.
std::string FormatSideName(CWorld& world, int side);
