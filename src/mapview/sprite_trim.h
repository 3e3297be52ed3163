#pragma once
// Sprites of the map atlases are mostly clear: a border piece is a band along one or two sides of
// its cell, a terrain tile a hex in a square. Each cell is trimmed to the box of its texels that are
// not fully clear (and one clear texel round it, so filtering at the edge reads what it read
// before), and the sprite's quad shrunk to match, mirrored with the sprite: the same picture from a
// fraction of the rasteriser's work. The sheet is read from its file once; without it nothing is
// trimmed.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "gfx/decoded_image.h"
#include "mapview/map_canvas.h"

// A sprite's quad in the scene and its cell.
struct SpriteQuad {
  platform::Rect source{};
  float left = 0.0f, bottom = 0.0f, width = 0.0f, height = 0.0f;
};

class SpriteTrim {
 public:
  explicit SpriteTrim(std::string gamePath) : gamePath_(std::move(gamePath)) {}

  // The quad drawing the sprite's picture from its cell's trimmed box: its whole cell when the
  // sheet could not be read or the cell lies outside it; no area for a cell with nothing in it.
  SpriteQuad Trim(const HexSprite& sprite);
  void Forget();

 private:
  platform::Rect Bounds(const platform::Rect& cell);

  std::string gamePath_;
  bool read_ = false;
  DecodedImage image_;
  std::unordered_map<uint64_t, platform::Rect> bounds_;
};
