#pragma once
// Meshes gathered through a pass and drawn at its end with few draw calls: each mesh's triangles are
// moved to their place here and coloured by the mesh's colour, as sprite vertices (the sprite
// batch's layout), and every group of one texture and mask is drawn in one call. A renderer's cost
// per call, not per triangle, is what a map full of small unit meshes spends. The groups' vertices
// are kept on the device (kept_vertices.h), a buffer for each draw of the batch in a scene, so a
// map at rest sends none of them again and its frames look alike to the frame recorder.
//
// In run order a group ends where the textures change, so the triangles are drawn exactly in the
// order queued (flat pieces laid on one another). In texture order each texture and mask has one
// group, drawn in the order the groups first appeared: triangles of different groups then blend in
// another order than queued where translucent edges overlap (the depth test settles what is opaque).
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/device_texture.h"
#include "gfx/kept_vertices.h"

class CGraphics;

class MeshBatch {
 public:
  enum class Order : uint8_t { kRuns, kByTexture };

  explicit MeshBatch(Order order) : order_(order) {}

  // Room for `vertices` sprite vertices (CGraphics::kSpriteStride bytes each) of the group of these
  // textures (texture null: the colour alone), to be written at once.
  uint8_t* Extend(DeviceTexture* texture, DeviceTexture* mask, size_t vertices);
  // Draws the groups queued since the last draw, in their order, and empties the batch.
  void Draw(CGraphics& graphics);
  // Forgets the vertices kept on the device (before the device goes).
  void Release() {
    kept_.clear();
    drawsInScene_ = 0;
  }
  bool Empty() const { return used_ == 0; }

  // The groups queued: their textures and vertex bytes, in drawing order.
  struct Group {
    DeviceTexture* texture = nullptr;
    DeviceTexture* mask = nullptr;
    std::vector<uint8_t> vertices;
  };
  std::span<const Group> Groups() const { return {groups_.data(), used_}; }

 private:
  Order order_;
  std::vector<Group> groups_;  // kept with their storage from pass to pass; the first used_ queued
  size_t used_ = 0;
  std::vector<KeptVertices> kept_;  // by the draw's place among the batch's draws in its scene
  uint32_t scene_ = 0;
  size_t drawsInScene_ = 0;
};
