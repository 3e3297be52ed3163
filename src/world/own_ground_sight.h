#pragma once
// What a region sees of a hex of its own, by the hex's level (the low 2 bits of its cell flags): the
// local sight grid is seeded with it and a region's detection of units on its own ground rises by it.
#include <cstdint>

#include "world/hex_cell.h"

inline uint8_t OwnGroundSight(const HexCell& cell) {
  constexpr uint8_t kByLevel[4] = {30, 60, 120, 240};
  return kByLevel[cell.cellFlags & 0x3];
}
