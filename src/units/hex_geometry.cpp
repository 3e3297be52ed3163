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
  const int at = static_cast<int>(std::find(kClockwise, kClockwise + 6, preferred) - kClockwise) % 6;
  return {kClockwise[at],           kClockwise[(at + 1) % 6], kClockwise[(at + 5) % 6],
          kClockwise[(at + 2) % 6], kClockwise[(at + 4) % 6], kClockwise[(at + 3) % 6]};
}

HexPixel HexTopLeftPixel(uint32_t hex) {
  const int column = HexColumn(hex);
  return {column * kHexColumnPitch, HexRow(hex) * kHexPixelHeight + ((column & 1) != 0 ? kOddColumnDrop : 0)};
}
