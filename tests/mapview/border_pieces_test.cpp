// Every side mask of a hex to its border piece and mirrors, and each piece's drawn sides agreeing
// with every mask that uses it.
#include "mapview/border_pieces.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace border_pieces_test {

// The table as the border rules give it: "mask: piece[h][v]".
constexpr const char* kTable =
    "0: 0; 1: 0; 2: 1; 3: 2; 4: 0h; 5: 10; 6: 2h; 7: 4; 8: 0v; 9: 3; 10: 19; 11: 5; 12: 11h; 13: 13; 14: 12h; "
    "15: 6; 16: 1v; 17: 19v; 18: 16; 19: 17; 20: 19hv; 21: 20v; 22: 17h; 23: 14; 24: 2v; 25: 5v; 26: 17v; 27: 7; "
    "28: 12v; 29: 15v; 30: 21; 31: 8; 32: 0hv; 33: 11; 34: 19h; 35: 12; 36: 3h; 37: 13h; 38: 5h; 39: 6h; 40: 10v; "
    "41: 13v; 42: 20; 43: 15; 44: 13hv; 45: 22v; 46: 15h; 47: 9; 48: 2hv; 49: 12hv; 50: 17hv; 51: 21h; 52: 5hv; "
    "53: 15hv; 54: 7h; 55: 8h; 56: 4v; 57: 6v; 58: 14v; 59: 8v; 60: 6hv; 61: 9v; 62: 8hv; 63: 18";

TEST(BorderPieces, EveryMaskGivesTheTablesPieceAndMirrors) {
  std::istringstream in(kTable);
  std::string entry;
  int count = 0;
  while (std::getline(in, entry, ';')) {
    const size_t colon = entry.find(':');
    const uint32_t mask = static_cast<uint32_t>(std::stoul(entry.substr(0, colon)));
    const std::string value = entry.substr(colon + 2);
    BorderPiece expected;
    expected.piece = static_cast<uint8_t>(std::stoi(value));
    expected.flipH = value.find('h') != std::string::npos;
    expected.flipV = value.find('v') != std::string::npos;
    EXPECT_EQ(BorderPieceForMask(mask), expected) << "mask " << mask;
    ++count;
  }
  EXPECT_EQ(count, 64);
}

TEST(BorderPieces, APieceMirroredShowsExactlyTheSidesOfItsMask) {
  for (uint32_t mask = 1; mask < 64; ++mask) {
    const BorderPiece piece = BorderPieceForMask(mask);
    EXPECT_EQ(MirrorSideMask(BorderPieceSides(piece.piece), piece.flipH, piece.flipV), mask) << "mask " << mask;
  }
  EXPECT_EQ(BorderPieceSides(18), 63u) << "a hex surrounded by other owners: every side, unmirrored";
}

}  // namespace border_pieces_test
