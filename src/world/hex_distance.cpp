#include "world/hex_distance.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Cube coordinates of an offset position whose odd columns stand lower: x = column, z = row less
// the half of the even column at or below it.
int64_t CubeZ(int64_t column, int64_t row) { return row - (column - (column & 1)) / 2; }

uint32_t Steps(int64_t column0, int64_t row0, int64_t column1, int64_t row1) {
  const int64_t dx = column1 - column0;
  const int64_t dz = CubeZ(column1, row1) - CubeZ(column0, row0);
  const int64_t dy = -dx - dz;
  return static_cast<uint32_t>(std::max({std::llabs(dx), std::llabs(dy), std::llabs(dz)}));
}

}  // namespace

uint32_t HexStepDistance(const HexMap& map, uint32_t from, uint32_t to) {
  if (from == kNoPosition || to == kNoPosition) return UINT32_MAX;
  const int64_t column0 = HexColumn(from), row0 = HexRow(from);
  const int64_t column1 = HexColumn(to), row1 = HexRow(to);
  uint32_t steps = Steps(column0, row0, column1, row1);
  if (map.Wraps()) {
    const int64_t width = map.Width();
    steps = std::min({steps, Steps(column0, row0, column1 + width, row1), Steps(column0, row0, column1 - width, row1)});
  }
  return steps;
}
