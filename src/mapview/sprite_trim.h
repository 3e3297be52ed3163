#pragma once
// Sprites of the map atlases are mostly clear: a border piece is a band along one or two sides of
// its cell, a terrain tile a hex in a square. Each cell is cut into bands of a few texel rows, each
// band trimmed to the columns whose texels (in its rows and the rows next to them) are not fully
// clear, with one clear texel round them, and bands with nothing in them dropped; the sprite is
// drawn as one quad per band, mirrored with it, the bands' shared edges computed alike: the same
// picture from a fraction of the rasteriser's work. The sheet is read from its file once; without
// it the whole cell is drawn.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/decoded_image.h"
#include "mapview/map_canvas.h"

// A quad in the scene and the part of the cell it shows.
struct SpriteQuad {
  platform::Rect source{};
  float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
};

class SpriteTrim {
 public:
  static constexpr int kBandRows = 4;
  static constexpr int kMostBands = 32;  // a 128-texel cell

  explicit SpriteTrim(std::string gamePath) : gamePath_(std::move(gamePath)) {}

  // The quads that draw the sprite's picture; the count (0 for a cell with nothing in it). The
  // whole cell as one quad when the sheet could not be read, the cell lies outside it or is taller
  // than kMostBands bands.
  int Trim(const HexSprite& sprite, std::array<SpriteQuad, kMostBands>& quads);
  void Forget();

 private:
  // The bands of a cell (empty: nothing in it), or the cell alone.
  const std::vector<platform::Rect>& Bands(const platform::Rect& cell);

  std::string gamePath_;
  bool read_ = false;
  DecodedImage image_;
  std::unordered_map<uint64_t, std::vector<platform::Rect>> bands_;
};
