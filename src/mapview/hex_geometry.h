#pragma once
// The geometry every map drawing and input routine shares. Hexes are flat-topped, 24 map pixels wide
// and 22 high; columns are 18 map pixels apart and odd columns sit 11 pixels lower, so the centre of
// hex (x, y) is (18x + 12, 22y) on an even column and (18x + 12, 22y + 11) on an odd one. Map y
// grows downwards; the 3-D scene's y grows upwards (scene y = map height in pixels - map y).
#include <cstdint>

namespace hex_geometry {
inline constexpr int kColumnStep = 18;  // map pixels from one column to the next
inline constexpr int kRowStep = 22;     // map pixels from one row to the next
inline constexpr int kHalfRow = 11;     // the lower shift of odd columns
inline constexpr int kHexWidth = 24;
inline constexpr int kBand = 6;  // where a column's hexes interleave with the previous column's
}  // namespace hex_geometry

struct MapPoint {
  float x = 0.0f, y = 0.0f;
};

struct HexCoord {
  int column = 0, row = 0;
  bool operator==(const HexCoord&) const = default;
};

// The nearest integer, halves to the even one, whatever the thread's rounding mode.
int RoundHalfEven(double value);

// The centre of a hex in map pixels.
MapPoint HexCentre(int column, int row);

// The hex under a map point, on an unbounded grid (no wrap, no map edges).
HexCoord HexAtMapPoint(float mapX, float mapY);

// The hex under a map point as a real hex of a width x height map: a packed position, or 0 (no hex)
// off a map that does not wrap or above or below any map; on a wrapping map the column is brought
// into 0..width - 1.
uint32_t MapHexAtMapPoint(float mapX, float mapY, int width, int height, bool wraps);

// A column reduced into 0..width - 1 (width above 0).
inline int WrapColumn(int column, int width) {
  const int reduced = column % width;
  return reduced < 0 ? reduced + width : reduced;
}
