/*
 * Covers the map's geometry from the bottom up: packed positions, steps to a neighbour, lookup of
 * cells, and line walks built from those steps. A position is one 32-bit word, and 0 serves as "no
 * position", which Neighbour returns when a step leaves the map. Columns may wrap on maps made
 * with that flag, rows do not. The scaled hex values are decoded on their own, without a map.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/hex_line_walk.h"
#include "world/hex_map.h"
#include "world/mapx_header.h"

namespace hex_map_test {

HexMap MakeMap(uint32_t width, uint32_t height, bool wraps) {
  HexMap map;
  map.Allocate(width, height, wraps ? map_flags::kWrapColumns : 0);
  return map;
}

TEST(HexPosition, PacksSignedColumnAndRow) {
  // The column takes the low 16 bits and the row the high 16. A negative column must be masked, or
  // its sign bits would overwrite the row: (-3, 7) packs to 0x0007FFFD.
  const uint32_t position = PackHexPosition(-3, 7);
  EXPECT_EQ(HexColumn(position), -3);
  EXPECT_EQ(HexRow(position), 7);
  EXPECT_EQ(PackHexPosition(5, 2), 0x00020005u);
  for (int d = 0; d < 6; ++d) EXPECT_EQ(OppositeDirection(OppositeDirection(d)), d);
  // Opposites add up to 5. These three pairs, with the round trip above, settle all six
  // directions.
  EXPECT_EQ(OppositeDirection(0), 5);
  EXPECT_EQ(OppositeDirection(1), 4);
  EXPECT_EQ(OppositeDirection(2), 3);
}

TEST(HexMapNeighbours, FollowTheDirectionTableForBothColumnParities) {
  HexMap map = MakeMap(20, 20, false);
  // Directions 1 and 4 go straight up and down a row. The sideways ones depend on the column's
  // parity: from an even column 0 and 2 go up a row while 3 and 5 keep it; from an odd column 0
  // and 2 keep it while 3 and 5 go down.
  struct Case {
    int column, row, direction, column2, row2;
  } cases[] = {
      {4, 5, 0, 3, 4}, {4, 5, 1, 4, 4}, {4, 5, 2, 5, 4}, {4, 5, 3, 3, 5}, {4, 5, 4, 4, 6}, {4, 5, 5, 5, 5},
      {5, 5, 0, 4, 5}, {5, 5, 1, 5, 4}, {5, 5, 2, 6, 5}, {5, 5, 3, 4, 6}, {5, 5, 4, 5, 6}, {5, 5, 5, 6, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.Neighbour(PackHexPosition(c.column, c.row), c.direction), PackHexPosition(c.column2, c.row2))
        << c.column << "," << c.row << " dir " << c.direction;
  }
  // Each step and its opposite lead back.
  for (int d = 0; d < 6; ++d) {
    // Column 7 is odd and its sideways neighbours are even, so the way back uses the other
    // parity's steps.
    const uint32_t there = map.Neighbour(PackHexPosition(7, 7), d);
    EXPECT_EQ(map.Neighbour(there, OppositeDirection(d)), PackHexPosition(7, 7));
  }
}

TEST(HexMapNeighbours, WrapColumnsOnlyOnAWrappingMapAndNeverRows) {
  HexMap flat = MakeMap(100, 50, false);
  HexMap round = MakeMap(100, 50, true);
  for (HexMap* map : {&flat, &round}) EXPECT_EQ(map->Neighbour(PackHexPosition(4, 0), 1), 0u);
  EXPECT_EQ(flat.Neighbour(PackHexPosition(0, 5), 3), 0u);
  // Column 0 is even, so direction 3 keeps row 5 and column -1 becomes 99. Column 99 is odd, so
  // direction 5 below also goes down to row 6.
  EXPECT_EQ(round.Neighbour(PackHexPosition(0, 5), 3), PackHexPosition(99, 5));
  EXPECT_EQ(round.Neighbour(PackHexPosition(99, 5), 5), PackHexPosition(0, 6));
  EXPECT_EQ(round.Neighbour(PackHexPosition(4, 49), 4), 0u);
  EXPECT_EQ(round.Neighbour(0, 1), 0u);
  EXPECT_EQ(round.Neighbour(PackHexPosition(4, 4), 6), 0u);
}

TEST(HexMapCells, PositionsOffTheMapGiveNoCell) {
  HexMap map = MakeMap(10, 8, false);
  EXPECT_FALSE(map.CellIndexOf(0).has_value());
  EXPECT_FALSE(map.CellIndexOf(PackHexPosition(3, 8)).has_value());
  EXPECT_FALSE(map.CellIndexOf(PackHexPosition(3, -1)).has_value());
  EXPECT_EQ(map.CellAt(PackHexPosition(3, 8)), nullptr);
  // The index is row * width + column: 2 * 10 + 3 = 23. Below, column -1 becomes 9 and gives 29.
  EXPECT_EQ(map.CellIndexOf(PackHexPosition(3, 2)), 23u);
  // The column is always reduced modulo the width.
  EXPECT_EQ(map.CellIndexOf(PackHexPosition(-1, 2)), 29u);
  EXPECT_EQ(map.CellIndexOf(PackHexPosition(13, 2)), 23u);
  // A map of 10 by 8 has indexes 0 to 79, so 80 is the first one past the end.
  EXPECT_EQ(map.Cell(80), nullptr);
  EXPECT_EQ(map.ValueEntry(80), nullptr);
  EXPECT_EQ(map.ChainHead(80), nullptr);
  HexCell outside{};
  EXPECT_FALSE(map.IndexOfCell(&outside).has_value());
  EXPECT_EQ(map.IndexOfCell(map.Cell(17)), 17u);
  HexMap empty;
  EXPECT_FALSE(empty.CellIndexOf(PackHexPosition(1, 1)).has_value());
}

TEST(HexValue, DecodesTheFourScales) {
  EXPECT_EQ(DecodeHexValue(0), 0u);
  // The low two bits choose a shift of 0, 4, 8 or 12 and are cleared from the value: 0x0105 has 1
  // there, so 0x0104 is shifted by 4.
  EXPECT_EQ(DecodeHexValue(0x0104), 0x0104u);
  EXPECT_EQ(DecodeHexValue(0x0105), 0x0104u << 4);
  EXPECT_EQ(DecodeHexValue(0x0106), 0x0104u << 8);
  EXPECT_EQ(DecodeHexValue(0x0107), 0x0104u << 12);
}

TEST(HexLineWalk, TakesTheShortWayRoundAWrappingMap) {
  HexMap map = MakeMap(100, 40, true);
  // Going east takes 95 columns, going west across the seam only 5. Directions 0 and 3 both lower
  // the column.
  const int direction = HexLineDirection(map, PackHexPosition(2, 10), PackHexPosition(97, 10));
  EXPECT_TRUE(direction == 0 || direction == 3) << direction;  // west
  HexMap flat = MakeMap(100, 40, false);
  const int east = HexLineDirection(flat, PackHexPosition(2, 10), PackHexPosition(97, 10));
  EXPECT_TRUE(east == 2 || east == 5) << east;
}

TEST(HexLineWalk, ArrivesByNeighbourSteps) {
  HexMap map = MakeMap(60, 40, false);
  const uint32_t start = PackHexPosition(3, 30);
  const uint32_t end = PackHexPosition(41, 4);
  uint32_t last = start;
  // Each step must start where the last one ended and be a real neighbour step, so the walk can
  // neither skip a hex nor jump.
  const uint32_t steps = WalkHexLine(map, start, end, [&](uint32_t from, uint32_t to, int direction) {
    EXPECT_EQ(from, last);
    EXPECT_EQ(map.Neighbour(from, direction), to);
    last = to;
    return true;
  });
  EXPECT_EQ(last, end);
  // A step changes the column by at most one, so getting from 3 to 41 takes at least 38.
  EXPECT_GE(steps, 38u);
  EXPECT_LE(steps, HexLineStepLimit(map));
}

TEST(HexLineWalk, EndsWhenTheEndCannotBeReached) {
  HexMap map = MakeMap(30, 20, false);
  // An end below the last row: the walk runs into the edge and stops there.
  const uint32_t offMap = PackHexPosition(10, 60);
  EXPECT_LE(WalkHexLine(map, PackHexPosition(10, 5), offMap, [](uint32_t, uint32_t, int) { return true; }),
            HexLineStepLimit(map));
  HexMap round = MakeMap(30, 20, true);
  // A column outside the map's range is never reached exactly on a wrapping map.
  EXPECT_LE(WalkHexLine(round, PackHexPosition(3, 5), PackHexPosition(-40, 5), [](uint32_t, uint32_t, int) { return true; }),
            HexLineStepLimit(round));
  // No step is taken from position 0, nor when start and end are the same.
  EXPECT_EQ(WalkHexLine(map, 0, PackHexPosition(1, 1), [](uint32_t, uint32_t, int) { return true; }), 0u);
  EXPECT_EQ(WalkHexLine(map, PackHexPosition(1, 1), PackHexPosition(1, 1), [](uint32_t, uint32_t, int) { return true; }), 0u);
}

}  // namespace hex_map_test
