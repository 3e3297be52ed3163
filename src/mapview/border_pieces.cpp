/*
 * Finds the atlas piece and mirrors for a hex's border by a table over the 64 side masks, and
 * works back from a piece to its sides through the same table. Both ways rest on one rule: a mask
 * is its piece's own sides put through the entry's mirrors.
 */
#include "mapview/border_pieces.h"

namespace {

constexpr BorderPiece P(uint8_t piece) { return {piece, false, false}; }
constexpr BorderPiece H(uint8_t piece) { return {piece, true, false}; }
constexpr BorderPiece V(uint8_t piece) { return {piece, false, true}; }
constexpr BorderPiece HV(uint8_t piece) { return {piece, true, true}; }

// The index is the side mask. Mask 1 is piece 0 as drawn; mask 4 is H(0), since the horizontal
// mirror takes direction 0 to 2. A changed entry must keep to this, or BorderPieceSides gives
// wrong sides.
constexpr std::array<BorderPiece, 64> kPieces = {P(0),  P(0),   P(1),   P(2),  H(0),   P(10),  H(2),  P(4),    // 0-7
                                                 V(0),  P(3),   P(19),  P(5),  H(11),  P(13),  H(12), P(6),    // 8-15
                                                 V(1),  V(19),  P(16),  P(17), HV(19), V(20),  H(17), P(14),   // 16-23
                                                 V(2),  V(5),   V(17),  P(7),  V(12),  V(15),  P(21), P(8),    // 24-31
                                                 HV(0), P(11),  H(19),  P(12), H(3),   H(13),  H(5),  H(6),    // 32-39
                                                 V(10), V(13),  P(20),  P(15), HV(13), V(22),  H(15), P(9),    // 40-47
                                                 HV(2), HV(12), HV(17), H(21), HV(5),  HV(15), H(7),  H(8),    // 48-55
                                                 V(4),  V(6),   V(14),  V(8),  HV(6),  V(9),   HV(8), P(18)};  // 56-63

constexpr uint32_t Swap(uint32_t mask, int a, int b) {
  // Both bits are read before either is cleared. Swap(1, 0, 2) gives 4.
  const uint32_t bitA = (mask >> a) & 1u, bitB = (mask >> b) & 1u;
  mask &= ~((1u << a) | (1u << b));
  return mask | bitA << b | bitB << a;
}

}  // namespace

// Bits above the six directions are dropped, which keeps the index inside the table.
BorderPiece BorderPieceForMask(uint32_t sideMask) { return kPieces[sideMask & 63u]; }

// Each mirror swaps separate pairs of bits, so applying the same flips twice gives the mask back,
// and the order of the two flips does not matter.
uint32_t MirrorSideMask(uint32_t sideMask, bool flipH, bool flipV) {
  if (flipH) sideMask = Swap(Swap(sideMask, 0, 2), 3, 5);
  if (flipV) sideMask = Swap(Swap(Swap(sideMask, 0, 3), 1, 4), 2, 5);
  return sideMask;
}

// Piece 11 is first met at mask 12 as H(11); mirroring directions 2 and 3 back gives 0 and 5, mask
// 33. The search starts at 1 because mask 0 also lists piece 0 and would give it no sides.
uint32_t BorderPieceSides(int piece) {
  // The first mask that draws the piece, turned back through its mirrors.
  for (uint32_t mask = 1; mask < 64; ++mask) {
    const BorderPiece entry = kPieces[mask];
    if (entry.piece == piece) return MirrorSideMask(mask, entry.flipH, entry.flipV);
  }
  // Reached for a number that no entry uses, such as 23.
  return 0;
}
