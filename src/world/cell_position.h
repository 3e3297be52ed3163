#pragma once
// The position word of a cell index (column in the low, row in the high half). Cell 0 gives 0, which
// names no position: that cell is never reached through a position word.
#include <cstdint>

#include "world/hex_map.h"

inline uint32_t CellPosition(const HexMap& map, uint32_t cell) {
  if (map.Width() == 0 || cell >= map.CellCount()) return kNoPosition;
  return PackHexPosition(static_cast<int>(cell % map.Width()), static_cast<int>(cell / map.Width()));
}
