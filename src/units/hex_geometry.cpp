/*
 * Turns packed hexes into step estimates, directions and map pixels, and a pixel back into a hex.
 * The functions keep no state and only read the map, for its width, height, wrapping and
 * neighbours. The hex boxes, the centre shifts and the reverse lookup in HexAtPixel rest on the
 * same pitch, height and odd-column drop, so a change to the layout must be carried through them
 * together.
 */
#include "units/hex_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/hex_map.h"
#include "world/hex_position.h"

uint32_t HexRouteEstimate(const HexMap& map, uint32_t from, uint32_t to) {
  const int x1 = HexColumn(from), y1 = HexRow(from);
  const int x2 = HexColumn(to), y2 = HexRow(to);
  int dx = std::abs(x2 - x1);
  const int width = static_cast<int>(map.Width());
  if (map.Wraps() && dx > width / 2) dx = width - dx;
  float dy = static_cast<float>(std::abs(y2 - y1));
  // Columns of different parity lie half a row apart, so the row distance is a half above or below
  // the plain difference. From column 2, row 3 to column 3, row 5, dy goes 2, 1.5, 2.5; the one
  // column step covers 0.5 of it and the result is 1 + 2 = 3.
  if (((x1 + x2) & 1) != 0) {
    dy = std::fabs(dy - 0.5f);
    if (((x1 & 1) != 0 && y2 < y1) || ((x1 & 1) == 0 && y2 > y1)) dy += 1.0f;
  }
  const float h = static_cast<float>(dx) + std::max(dy - static_cast<float>(dx) * 0.5f, 0.0f);
  return static_cast<uint32_t>(h + 0.5f);
}

int DirectionOfNeighbour(const HexMap& map, uint32_t from, uint32_t to) {
  for (int direction = 0; direction < 6; ++direction)
    if (to != kNoPosition && map.Neighbour(from, direction) == to) return direction;
  return kNoDirection;
}

std::array<int, 6> DirectionsAround(int preferred) {
  // Directions in clockwise order around the hex: up (1), upper right (2), lower right (5),
  // down (4), lower left (3), upper left (0).
  static constexpr int kClockwise[6] = {1, 2, 5, 4, 3, 0};
  // The remainder sends a direction missing from the table to index 0, so it is searched as if up
  // were preferred. Preferred 5 sits at index 2 and yields 5, 4, 2, 3, 1, 0.
  const int at = static_cast<int>(std::find(kClockwise, kClockwise + 6, preferred) - kClockwise) % 6;
  return {kClockwise[at],           kClockwise[(at + 1) % 6], kClockwise[(at + 5) % 6],
          kClockwise[(at + 2) % 6], kClockwise[(at + 4) % 6], kClockwise[(at + 3) % 6]};
}

HexPixel HexTopLeftPixel(uint32_t hex) {
  const int column = HexColumn(hex);
  return {column * kHexColumnPitch, HexRow(hex) * kHexPixelHeight + ((column & 1) != 0 ? kOddColumnDrop : 0)};
}

PixelPoint HexCentrePixel(uint32_t hex) {
  const HexPixel corner = HexTopLeftPixel(hex);
  return {static_cast<float>(corner.x + kHexPixelWidth / 2), static_cast<float>(corner.y + kHexPixelHeight / 2)};
}

PixelPoint NeighbourCentreShift(uint32_t hex, int direction) {
  const int column = HexColumn(hex);
  const int drop = (column & 1) != 0 ? kOddColumnDrop : 0;
  const int nextDrop = (column & 1) != 0 ? 0 : kOddColumnDrop;
  const int rows = kDirectionRowStep[column & 1][direction];
  return {static_cast<float>(kDirectionColumnStep[direction] * kHexColumnPitch),
          static_cast<float>(kDirectionColumnStep[direction] != 0 ? rows * kHexPixelHeight + nextDrop - drop
                                                                  : rows * kHexPixelHeight)};
}

PixelPoint StepTargetOffset(int direction) {
  static constexpr PixelPoint kOffsets[7] = {{-9.0f, -5.5f}, {0.0f, -11.0f}, {9.0f, -5.5f}, {-9.0f, 5.5f},
                                             {0.0f, 11.0f},  {9.0f, 5.5f},   {0.0f, 0.0f}};
  return kOffsets[direction >= 0 && direction < 6 ? direction : 6];
}

namespace {

int FloorDivide(int32_t value, int32_t divisor) {
  const int32_t quotient = value / divisor;
  // Integer division truncates toward zero, which would put pixel -1 in column 0; the correction
  // gives -1. This holds for positive divisors.
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

int ColumnDrop(int column) { return (column & 1) != 0 ? kOddColumnDrop : 0; }

}  // namespace

uint32_t HexAtPixel(const HexMap& map, int32_t x, int32_t y) {
  int column = FloorDivide(x, kHexColumnPitch);
  const int32_t inBand = x - column * kHexColumnPitch;
  int row = FloorDivide(y - ColumnDrop(column), kHexPixelHeight);
  constexpr int kSlantWidth = kHexPixelWidth - kHexColumnPitch;  // 6
  if (inBand < kSlantWidth) {
    const int32_t inRow = y - ColumnDrop(column) - row * kHexPixelHeight;
    const int32_t fromMiddle = std::abs(inRow - kHexPixelHeight / 2);
    // Left of the slanted edge from the middle of the row's left side: the column before.
    if (inBand * (kHexPixelHeight / 2) < fromMiddle * kSlantWidth) {
      --column;
      // The column before has the other drop, so the row must be found again: pixel (20, 8) first
      // falls in column 1, row -1, and ends in column 0, row 0.
      row = FloorDivide(y - ColumnDrop(column), kHexPixelHeight);
    }
  }
  const int width = static_cast<int>(map.Width());
  if (row < 0 || row >= static_cast<int>(map.Height()) || width <= 0) return kNoPosition;
  // Wrapping waits until here because the slant test can step from column 0 to -1.
  if (map.Wraps()) {
    column = (column % width + width) % width;
  } else if (column < 0 || column >= width) {
    return kNoPosition;
  }
  return PackHexPosition(column, row);
}
