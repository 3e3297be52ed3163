#pragma once
// The number of neighbour steps between two hex positions, the short way round on a wrapping map.
#include <cstdint>

#include "world/hex_map.h"

// Odd columns stand half a hex lower than even ones (the neighbour table of HexMap::Neighbour).
// UINT32_MAX when either position is 0.
uint32_t HexStepDistance(const HexMap& map, uint32_t from, uint32_t to);
