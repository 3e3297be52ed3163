/*
 * Turns raw terrain and hex bytes into what the decoration passes draw with: a variant number, the
 * two layers of that variant, a yaw, and up to four route pieces. The functions keep no state
 * between calls. The number from HexDecorationVariant is the column that DecorationLayerOf and
 * VariantHasDecals index by. A route end is stored in two places, its presence in a flag byte and
 * its direction in a slot byte, and a piece needs both.
 */
#include "mapview/terrain_decorations.h"

#include <numbers>

#include "world/hex_cell.h"
#include "world/terrain_type.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Entry 6 repeats entry 0, so a remainder of 7 has a yaw for each value and pi/6 comes up for two
// of them.
constexpr float kTurns[7] = {kPi / 6, kPi / 2, 5 * kPi / 6, -kPi / 6, -kPi / 2, -5 * kPi / 6, kPi / 6};

constexpr int kStructureVariant = 15, kRouteVariant = 14, kOccupiedVariant = 13;
constexpr uint8_t kAnyRouteEnd = 0x33;  // both slots' end bits of the confirmed flags
constexpr int kNoEnd = 6;

// The pair index of two different directions, then the piece and turn of each pair.
constexpr int kJunctionPair[6][6] = {{0, 0, 1, 4, 3, 2},    {0, 1, 5, 8, 7, 6},    {1, 5, 2, 11, 10, 9},
                                     {4, 8, 11, 3, 14, 13}, {3, 7, 10, 14, 4, 12}, {2, 6, 9, 13, 12, 5}};
constexpr int kJunctionPiece[15] = {2, 1, 0, 1, 2, 2, 1, 0, 1, 2, 1, 0, 2, 1, 2};
constexpr int kJunctionTurn[15] = {0, 0, 0, 4, 3, 1, 1, 1, 3, 2, 2, 2, 5, 5, 4};
constexpr int kStub = 3;

}  // namespace

// Only the low bit of `layer` counts, while `variant` goes unchecked into the columns. Layer 1
// takes its mesh from byte row 4 and its texture from byte row 5.
DecorationLayer DecorationLayerOf(const TerrainTypeRecord& terrain, int variant, int layer) {
  // The stored columns of a group: both decal codes and alphas first, then per layer the mesh
  // code, the mesh texture code, the mesh alpha and the size.
  const int l = layer & 1;
  DecorationLayer out;
  out.decal = terrain.groupBytes[l][variant];
  out.mesh = terrain.groupBytes[2 + 2 * l][variant];
  out.meshTexture = terrain.groupBytes[3 + 2 * l][variant];
  out.decalAlpha = terrain.groupValues[l][variant];
  out.meshAlpha = terrain.groupValues[2 + 2 * l][variant];
  out.size = terrain.groupValues[3 + 2 * l][variant];
  out.flags = terrain.groupFlags[l][variant];
  return out;
}

bool VariantHasDecals(const TerrainTypeRecord& terrain, int variant) {
  return (terrain.groupBytes[0][variant] | terrain.groupBytes[1][variant]) != 0;
}

int HexDecorationVariant(const HexCell& cell, const TerrainTypeRecord& terrain, bool game) {
  const uint8_t occupancy = cell.LoadOccupancy();
  if (game && (occupancy & hex_occupancy::kStructure) != 0 && DecorationVariantPresent(terrain, kStructureVariant))
    return kStructureVariant;
  // With no end bit set in either slot, the low four bits of slot 0 are the variant itself,
  // returned without a presence check.
  if ((cell.LoadLinkFlags(true) & kAnyRouteEnd) == 0) {
    if (game && (occupancy & 0x0F) != 0 && DecorationVariantPresent(terrain, kOccupiedVariant)) return kOccupiedVariant;
    return cell.LoadLinkSlot(0) & 0x0F;
  }
  return DecorationVariantPresent(terrain, kRouteVariant) ? kRouteVariant : 0;
}

float HexDecorationYaw(int column, int row) {
  const auto c = static_cast<uint32_t>(column), r = static_cast<uint32_t>(row);
  // Unsigned arithmetic keeps the remainder in 0..6 even for a negative input. Column 5, row 3
  // gives 2 ^ 3 ^ 5 = 4, the yaw -pi/2.
  const uint32_t h = ((((r >> 1) ^ c) >> 1) ^ r ^ c);
  return kTurns[h % 7];
}

// The index must not be negative, because % would keep its sign.
float DecorationTurn(int index) { return kTurns[index % 7]; }

int HexRoadPieces(const HexCell& cell, uint8_t flags, RoadPiece out[4]) {
  int count = 0;
  const uint8_t slot0 = cell.LoadLinkSlot(0), slot1 = cell.LoadLinkSlot(1);
  const bool sameHighBits = (slot0 & 0xC0) == (slot1 & 0xC0);
  const bool shown = cell.LoadLinkCountdown() != 0;
  for (int k = 0; k < 2; ++k) {
    const uint8_t nibble = static_cast<uint8_t>(flags >> (4 * k)) & 0x0F;
    if ((nibble & hex_link_bits::kEndsPresent) == 0) continue;
    const uint8_t slot = k == 0 ? slot0 : slot1;
    // A stored direction of 6 equals kNoEnd, so it counts as absent even when its presence bit is
    // set.
    const int a = (nibble & hex_link_bits::kEndAPresent) ? (slot & 7) : kNoEnd;
    const int b = (nibble & hex_link_bits::kEndBPresent) ? (slot >> 3 & 7) : kNoEnd;
    if (a == kNoEnd && b == kNoEnd) continue;
    RoadPiece piece;
    piece.rail = (slot & hex_link_bits::kSecondKind) != 0;
    if ((nibble & (hex_link_bits::kUnderConstruction | hex_link_bits::kClosed)) == 0 && shown)
      piece.colour = 0xFFFFFFFFu;
    if (nibble & hex_link_bits::kClosed) piece.colour &= 0xFFFF8F8Fu;
    // An end outside the six directions (a corrupt slot byte) draws nothing rather than read past
    // the tables.
    if ((a != kNoEnd && a > 5) || (b != kNoEnd && b > 5)) continue;
    piece.piece = kStub;
    piece.turn = a != kNoEnd ? a : b;
    // Slot byte 0x0A holds a = 2 and b = 1, which is pair 5: piece 2 at turn 1. When the top two
    // bits of both slots match, the two ends become separate stubs instead, hence at most two
    // pieces per slot.
    if (a != b && a != kNoEnd && b != kNoEnd && !sameHighBits) {
      const int pair = kJunctionPair[b][a];
      piece.piece = kJunctionPiece[pair];
      piece.turn = kJunctionTurn[pair];
      out[count++] = piece;
      continue;
    }
    out[count++] = piece;
    if (a != b && a != kNoEnd && b != kNoEnd) {
      piece.turn = b;
      out[count++] = piece;
    }
  }
  return count;
}
