#pragma once
// Which hexes carry the city and installation label of the HUD pass ("HUD_COMPLEX").
#include <cstdint>

class CWorld;

// In game, a hex with a structure standing on it is labelled when it is a city. Otherwise (and
// always in the map editor) the hex needs a placed, live installation (kind byte 6) that the local
// region may see (a hidden one only on its own hexes) and the city flag.
bool HexShowsCityLabel(const CWorld& world, uint32_t cell, bool game);
