#pragma once
// The terrain of the whole map as one picture, for zooms at which a hex covers only a few screen
// pixels: one tile per hex would hand the rasteriser hundreds of thousands of quads a frame for
// pictures of a few pixels each. Each hex is a block of 2 by 2 texels in the mean colour of its
// terrain type's atlas cell, odd columns one texel lower, as the hexes interleave; texel (tx, ty)
// covers map x 3 + 9 tx .. 3 + 9 (tx + 1) and map y -11 + 11 ty .. -11 + 11 (ty + 1). The picture
// is made again when the map's terrain changes.
#include <array>
#include <cstdint>

class CWorld;
class Texture;
class TextureList;

inline constexpr float kFarTerrainZoom = 4.0f;  // from here on (a hex 4.5 screen pixels apart)

class FarTerrain {
 public:
  FarTerrain() = default;
  FarTerrain(const FarTerrain&) = delete;
  FarTerrain& operator=(const FarTerrain&) = delete;

  // The picture of the world's terrain, made or brought up to date; null when the map is empty,
  // too large for a texture or the texture cannot be made.
  Texture* Prepare(const CWorld& world, TextureList& list, uint32_t maxSide);
  // Deletes the picture (before the device and the texture list go).
  void Release();

  // The picture's size in texels for a map, and where its texel grid starts in map pixels.
  static uint32_t TexelWidth(uint32_t columns) { return 2 * columns; }
  static uint32_t TexelHeight(uint32_t rows) { return 2 * rows + 1; }
  static constexpr float kLeft = 3.0f, kTop = -11.0f, kTexelWidth = 9.0f, kTexelHeight = 11.0f;

 private:
  // Each terrain code's mean colour, from the terrain atlas file (grey where it has none).
  void ReadTerrainColours(const CWorld& world);

  Texture* texture_ = nullptr;
  uint64_t terrainHash_ = 0;
  bool coloursRead_ = false;
  std::array<uint32_t, 32> colours_{};
};
