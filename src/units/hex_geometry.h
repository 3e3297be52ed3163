#pragma once
// Hex geometry of packed hexes that the unit rules share: the estimate of the route search, the
// direction of a step toward a hex, and the search order of directions around a preferred one.
// Packing and directions are world/hex_position.h, neighbours HexMap::Neighbour, step distances
// HexStepDistance.
#include <array>
#include <cstdint>

#include "world/hex_position.h"

class HexMap;

// The route search's estimate of the steps from `from` to `to`: the column difference (the short
// way round on a wrapping map) plus the rows it does not cover, rounded to nearest.
uint32_t HexRouteEstimate(const HexMap& map, uint32_t from, uint32_t to);
// The direction 0..5 in which `to` neighbours `from`, or kNoDirection.
int DirectionOfNeighbour(const HexMap& map, uint32_t from, uint32_t to);
// The six directions ordered by how far they turn from `preferred` (0..5): it first, then its two
// neighbours on the hex (the clockwise one first), and so on, the opposite last.
std::array<int, 6> DirectionsAround(int preferred);

// Pixel geometry of the hex map, shared with the map view: columns 18 pixels apart, hexes 24 wide
// and 22 high, odd columns 11 pixels lower.
inline constexpr int kHexColumnPitch = 18;
inline constexpr int kHexPixelWidth = 24;
inline constexpr int kHexPixelHeight = 22;
inline constexpr int kOddColumnDrop = 11;
struct HexPixel {
  int x;
  int y;
};
// The top-left pixel of the hex's box on the map.
HexPixel HexTopLeftPixel(uint32_t hex);

// A point on the map in pixels (the movement's positions and offsets).
struct PixelPoint {
  float x;
  float y;
};
// The centre of the hex's box.
PixelPoint HexCentrePixel(uint32_t hex);
// From the centre of `hex` to the centre of its neighbour in `direction`, as the map is drawn around
// `hex` (across the seam of a wrapping map too).
PixelPoint NeighbourCentreShift(uint32_t hex, int direction);
// Where a unit stepping out in `direction` heads first, from its hex centre: the middle of the
// edge on that side; (0, 0) for kNoDirection.
PixelPoint StepTargetOffset(int direction);
// The hex whose box holds the pixel (x, y): 18-pixel column bands, in the first 6 pixels of a band
// the slanted edges (slope 6/11) tell the column from the one before it. Columns wrap on a
// wrapping map; a pixel off the map gives kNoPosition.
uint32_t HexAtPixel(const HexMap& map, int32_t x, int32_t y);
