#pragma once
// What the decoration passes read from the terrain data and a hex: the two layers of a terrain's
// decoration variant, which variant a hex shows, the turn of a hex's decorations and the road and
// rail pieces of its route slots.
#include <cstdint>

struct HexCell;
struct TerrainTypeRecord;

inline constexpr int kDecorationVariants = 16;
inline constexpr int kTerrainMeshSlotBase = 1100;  // the mesh table slot of terrain mesh code 0
inline constexpr int kTerrainMeshCodes = 180;      // codes from here on have no slot

// Bits of a decoration layer's flag word.
namespace decoration_flags {
inline constexpr uint32_t kDecalSecondSweep = 0x1;  // the decal comes in the second sweep, unmasked
inline constexpr uint32_t kMeshUnmasked = 0x2;
inline constexpr uint32_t kDecalFixedTurn = 0x4;
inline constexpr uint32_t kMeshFixedTurn = 0x8;
}  // namespace decoration_flags

// One layer of a variant: its decal texture code, its mesh and the mesh's texture codes (0 none),
// its alphas and size as stored (0 or less means the default) and its flags.
struct DecorationLayer {
  uint8_t decal = 0, mesh = 0, meshTexture = 0;
  float decalAlpha = 0.0f, meshAlpha = 0.0f, size = 0.0f;
  uint32_t flags = 0;

  float DecalAlpha() const { return decalAlpha > 0.0f ? decalAlpha : 0.75f; }
  float MeshAlpha() const { return meshAlpha > 0.0f ? meshAlpha : 1.0f; }
  float Scale() const { return 4.0f * (size > 0.0f ? size : 1.0f); }
};

DecorationLayer DecorationLayerOf(const TerrainTypeRecord& terrain, int variant, int layer);
bool VariantHasDecals(const TerrainTypeRecord& terrain, int variant);

// The variant a hex shows: in game 15 for a hex with a structure when present; without a route,
// 13 in game for an occupied hex when present, else the hex's default variant; with a route, 14
// when present, else 0.
int HexDecorationVariant(const HexCell& cell, const TerrainTypeRecord& terrain, bool game);

// The decorations' fade at a zoom: whole to 0.8, none from 1.6, linear between.
inline float DecorationFade(float zoom) {
  if (zoom <= 0.8f) return 1.0f;
  const float fade = 1.0f - (zoom - 0.8f) * 1.25f;
  return fade > 0.0f ? fade : 0.0f;
}

// The turn of a hex's decorations, from a hash of its column (reduced into the map) and row.
float HexDecorationYaw(int column, int row);
inline constexpr float kFixedDecorationYaw = 3.14159265358979f / 6.0f;
// The yaw of a turn index 0..6.
float DecorationTurn(int index);

// A road or rail piece: which picture (0 junction of opposite ends, 1 of ends two apart, 2 of
// neighbouring ends, 3 a stub from the centre), its turn index and colour.
struct RoadPiece {
  bool rail = false;
  int piece = 3;
  int turn = 0;
  uint32_t colour = 0x7FFFFFFFu;
};

// The pieces of both route slots of a hex (at most four) into `out`; `flags` is the route flag
// byte the viewer reads (working for the local side's hexes in game, confirmed otherwise). Returns
// how many.
int HexRoadPieces(const HexCell& cell, uint8_t flags, RoadPiece out[4]);
