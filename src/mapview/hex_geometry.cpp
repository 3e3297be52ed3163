#include "mapview/hex_geometry.h"

#include <cmath>

#include "world/hex_position.h"

using namespace hex_geometry;

namespace {

// Division rounding down, so points left of or above the map fall in the columns and rows there
// (truncation would fold them into column and row 0).
int FloorDiv(int value, int divisor) {
  const int quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

}  // namespace

int RoundHalfEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  double result = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) result = below + 1.0;
  return static_cast<int>(result);
}

MapPoint HexCentre(int column, int row) {
  const bool odd = (column & 1) != 0;
  return {static_cast<float>(column * kColumnStep + kHexWidth / 2),
          static_cast<float>(row * kRowStep + (odd ? kHalfRow : 0))};
}

HexCoord HexAtMapPoint(float mapX, float mapY) {
  const int px = RoundHalfEven(static_cast<double>(mapX) + 0.5);
  const int py = RoundHalfEven(static_cast<double>(mapY) + 0.5);
  int column = FloorDiv(px, kColumnStep);
  const int r = px - kColumnStep * column;
  const int h = FloorDiv(py, kHalfRow);  // half rows of 11 pixels
  const int s = py - kHalfRow * h;
  int k = (column % 2 != 0) ? -1 : 0;
  const int t = h + 1 + k;  // odd: the lower half of the column's hex, even: the upper half
  constexpr float kSlope = 6.0f / 11.0f;
  if (r < kBand) {
    if (t % 2 != 0) {
      if (s > 0 && static_cast<float>(r) / static_cast<float>(s) < kSlope) {
        --column;
        k = 0;
      }
    } else if (s == 0 || static_cast<float>(r) / static_cast<float>(kHalfRow - s) < kSlope) {
      --column;
      k = -1;
    }
  }
  return {column, FloorDiv(h + 1 + k, 2)};
}

uint32_t MapHexAtMapPoint(float mapX, float mapY, int width, int height, bool wraps) {
  HexCoord hex = HexAtMapPoint(mapX, mapY);
  if (hex.row < 0 || hex.row >= height || width <= 0) return kNoPosition;
  if (wraps) {
    hex.column = WrapColumn(hex.column, width);
  } else if (hex.column < 0 || hex.column >= width) {
    return kNoPosition;
  }
  return PackHexPosition(hex.column, hex.row);
}
