#pragma once
// The fix-up of the hexes' standing structures and terrain decoration before a map is saved or on
// demand: structures turned to their display facing, the missing centre structure of a hex with
// structures, a junction where a finished link ends on an open hex, and a decoration variant for the
// terrain drawing. Running it again changes nothing.
class CWorld;

// `screenMode` is the interface's screen mode (0 the map editor, 2 a game running); the fix-up has
// no screen of its own to ask.
void UpdateHexSpecialUnits(CWorld& world, int screenMode);
