#pragma once
// Hex positions and directions. A position is one 32-bit word: the column (signed 16 bits) in the
// low half, the row (signed 16 bits) in the high half; the word 0 means no position, so the cell at
// column 0, row 0 is never named by a position word.
// Directions 0..5 are north-west, north, north-east, south-west, south, south-east; the opposite of
// d is 5 - d; 6 means no direction. Odd columns sit half a hex lower.
#include <cstdint>

inline constexpr uint32_t kNoPosition = 0;
inline constexpr int kDirectionCount = 6;
inline constexpr int kNoDirection = 6;

constexpr uint32_t PackHexPosition(int column, int row) {
  return static_cast<uint16_t>(column) | static_cast<uint32_t>(static_cast<uint16_t>(row)) << 16;
}
constexpr int HexColumn(uint32_t position) { return static_cast<int16_t>(position & 0xFFFF); }
constexpr int HexRow(uint32_t position) { return static_cast<int16_t>(position >> 16); }

constexpr int OppositeDirection(int direction) { return 5 - direction; }

// Column and row steps of each direction; the row step depends on the parity of the column.
inline constexpr int kDirectionColumnStep[6] = {-1, 0, +1, -1, 0, +1};
inline constexpr int kDirectionRowStep[2][6] = {
    {-1, -1, -1, 0, +1, 0},  // even column
    {0, -1, 0, +1, +1, +1},  // odd column
};
