#pragma once
// Which border piece of the map atlas draws a hex's border, by its side mask (bit d set when the
// neighbour in direction d belongs to another owner), and whether the piece is mirrored. The 23
// pieces cover every mask with their mirror images.
#include <array>
#include <cstdint>

class HexMap;

struct BorderPiece {
  uint8_t piece = 0;
  bool flipH = false, flipV = false;
  bool operator==(const BorderPiece&) const = default;
};

BorderPiece BorderPieceForMask(uint32_t sideMask);

// The directions (bits 0..5) a piece shows when it is drawn unmirrored.
uint32_t BorderPieceSides(int piece);

// Direction d's image under the mirrors: horizontally 0 <-> 2 and 3 <-> 5, vertically 0 <-> 3,
// 1 <-> 4 and 2 <-> 5.
uint32_t MirrorSideMask(uint32_t sideMask, bool flipH, bool flipV);
