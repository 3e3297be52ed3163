/*
 * Tracks the map view's previous centre and turns a centre into a cell index.
 */
#include "world/view_centre.h"

#include "world/hex_map.h"

uint32_t PreviousCentreAfterMove(uint32_t stored, uint32_t previous, int column, int row) {
  return stored != 0 && stored == PackCentre(column, row) ? previous : stored;
}

std::optional<uint32_t> CentreCellIndex(const HexMap& map, int column, int row) {
  const int64_t width = map.Width();
  if (width == 0 || row < 0 || static_cast<uint32_t>(row) >= map.Height()) return std::nullopt;
  // On a width of 100, column -1 becomes 99 and column 250 becomes 50.
  const int64_t wrapped = (column % width + width) % width;
  return static_cast<uint32_t>(row * width + wrapped);
}
