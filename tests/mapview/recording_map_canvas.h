/*
 * Sorts draw calls into one list per kind, each in call order; the order between kinds is not
 * kept. Nothing is drawn, and the lists grow until Clear() is called, so a test clears between
 * passes it wants to compare.
 */
#pragma once
// A map canvas that keeps what the passes handed it, for tables of expected sprites and meshes.
#include <vector>

#include "mapview/map_canvas.h"

class RecordingMapCanvas : public MapCanvas {
 public:
  void Sprite(const HexSprite& sprite) override { sprites.push_back(sprite); }
  void Quad(const FlatQuad& quad) override { quads.push_back(quad); }
  void Picture(Texture* texture, float left, float bottom, float width, float height) override {
    pictures.push_back({texture, left, bottom, width, height});
  }
  void Imagery(const ImageryPiece& piece) override { imagery.push_back(piece); }
  void BeginMeshes(MeshOrder) override { ++meshBlocks; }
  void Mesh(const MapMeshDraw& draw) override { meshes.push_back(draw); }
  void WantTerrainSheet() override { ++terrainWanted; }
  void Clear() {
    sprites.clear();
    meshes.clear();
    pictures.clear();
    quads.clear();
    imagery.clear();
  }
  std::vector<uint32_t> Colours() const {
    std::vector<uint32_t> colours;
    for (const HexSprite& s : sprites) colours.push_back(s.colour);
    return colours;
  }

  std::vector<HexSprite> sprites;
  std::vector<MapMeshDraw> meshes;
  std::vector<FlatQuad> quads;
  std::vector<ImageryPiece> imagery;
  struct PictureDraw {
    // Only the pointer is kept, so the texture has to live until the test has finished looking at
    // it.
    Texture* texture;
    float left, bottom, width, height;
  };
  std::vector<PictureDraw> pictures;
  // Clear() empties the lists but lets these two counts run on.
  int meshBlocks = 0, terrainWanted = 0;
};
