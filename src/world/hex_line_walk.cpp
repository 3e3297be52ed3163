/*
 * Chooses each step of a line from the current position alone, so a walk needs no state between
 * steps.
 */
#include "world/hex_line_walk.h"

#include <cstdlib>

int HexLineDirection(const HexMap& map, uint32_t from, uint32_t to) {
  const int x = HexColumn(from);
  const int y = HexRow(from);
  const int t = y - HexRow(to) + (x & 1);
  int d = x - HexColumn(to);
  if (map.Wraps()) {
    const int half = static_cast<int>(map.Width()) / 2;
    // With a width of 100, column 98 to column 1 gives 97, which becomes -3: three columns east.
    if (d > half) {
      d -= static_cast<int>(map.Width());
    } else if (d < -half) {
      d += static_cast<int>(map.Width());
    }
  }
  if (std::abs(d) > std::abs(t / 2)) {
    if (d > 0) return t < 1 ? 3 : 0;
    return t < 1 ? 5 : 2;
  }
  return t < 1 ? 4 : 1;
}

uint32_t HexLineStepLimit(const HexMap& map) { return 2 * (map.Width() + map.Height()) + 2; }
