#include "mapview/hex_geometry.h"

#include <gtest/gtest.h>

#include "world/hex_position.h"

namespace hex_geometry_test {

TEST(HexGeometry, EveryHexCentreIsInItsOwnHex) {
  for (int column = 0; column < 12; ++column)
    for (int row = 0; row < 6; ++row) {
      const MapPoint centre = HexCentre(column, row);
      EXPECT_EQ(HexAtMapPoint(centre.x, centre.y), (HexCoord{column, row})) << column << "," << row;
    }
}

// Points on each side of the slanted edges in the 6-pixel band where a column's hexes interleave
// with the previous column's, for both column parities and both halves of a hex.
TEST(HexGeometry, TheSlantedBandPicksTheColumnByTheEdge) {
  struct Case {
    float x, y;
    HexCoord hex;
  };
  const Case cases[] = {
      {38, 26, {1, 1}},                          // even column 2, lower half: left of the edge (1,1)|(2,1) at x 38.2
      {40, 26, {2, 1}},                          // right of it
      {38, 40, {1, 1}},                          // even column 2, upper half: left of the edge (1,1)|(2,2) at x 38.2
      {40, 40, {2, 2}},    {56, 24, {2, 1}},     // odd column 3: left of the edge (2,1)|(3,1) at x 58.9
      {59.5f, 24, {3, 1}}, {37, 32.5f, {1, 1}},  // on the half-row line (s = 0), upper half: always the previous column
      {3, 0, {0, 0}},                            // the left tip of hex (0, 0)
  };
  for (const Case& c : cases) EXPECT_EQ(HexAtMapPoint(c.x, c.y), c.hex) << c.x << "," << c.y;
}

TEST(HexGeometry, RealHexesStayOnTheMapOrWrapAcrossTheSeam) {
  struct Case {
    float x, y;
    bool wraps;
    uint32_t hex;
  };
  constexpr int kWidth = 10, kHeight = 8;
  const Case cases[] = {
      {12 + 18 * 4, 22 * 3, false, PackHexPosition(4, 3)},
      {12 + 18 * 10, 22 * 3, false, kNoPosition},                // right of a map that does not wrap
      {-14, 22 * 3, false, kNoPosition},                         // left of it (not column 0)
      {12 + 18 * 10, 22 * 3, true, PackHexPosition(0, 3)},       // one column past the seam
      {12 + 18 * 11, 22 * 3 + 11, true, PackHexPosition(1, 3)},  // odd columns stay odd
      {-6, 22 * 3 + 11, true, PackHexPosition(9, 3)},            // left of column 0
      {12 + 18 * 4, 22 * 8 + 5, true, kNoPosition},              // below the map
      {12, 0, false, kNoPosition},                               // hex (0, 0) packs to no hex
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapHexAtMapPoint(c.x, c.y, kWidth, kHeight, c.wraps), c.hex) << c.x << "," << c.y << " " << c.wraps;
}

TEST(HexGeometry, NearestRoundsHalvesToEvenInAnyRoundingMode) {
  EXPECT_EQ(RoundHalfEven(12.5), 12);
  EXPECT_EQ(RoundHalfEven(13.5), 14);
  EXPECT_EQ(RoundHalfEven(-9.5), -10);
  EXPECT_EQ(RoundHalfEven(2.7), 3);
  EXPECT_EQ(RoundHalfEven(-2.2), -2);
}

}  // namespace hex_geometry_test
