#pragma once
// The map view's centre as the game state keeps it: packed, and as a cell of the map. The interface's
// hex selection that follows it is screens/view_centre_selection.h.
#include <cstdint>
#include <optional>

class HexMap;

// A centre as one word: the column in the low, the row in the high 16 bits.
constexpr uint32_t PackCentre(int column, int row) {
  return static_cast<uint16_t>(column) | static_cast<uint32_t>(static_cast<uint16_t>(row)) << 16;
}

// What the previous centre becomes when the centre `stored` moves to (column, row): the stored
// centre, unless it is set and stays where it is.
uint32_t PreviousCentreAfterMove(uint32_t stored, uint32_t previous, int column, int row);

// The cell of a centre: row x width + the column wrapped into 0..width-1 (any column, however far
// off, wraps). Nothing on a map without cells or for a row off the map.
std::optional<uint32_t> CentreCellIndex(const HexMap& map, int column, int row);
