#pragma once
// Sprites kept on the device from frame to frame. A run of sprites that is mostly the same frame
// after frame (the map's terrain tiles, grid and borders) is queued each frame as the sprite batch
// would queue it, but drawn in one call from vertices kept on the device (kept_vertices.h): a still
// map sends nothing and an edited hex sends its own sprites. The sprites are drawn in the order
// queued, exactly as the sprite batch draws them.
#include <cstdint>

#include "gfx/batch_texture.h"
#include "gfx/kept_vertices.h"
#include "gfx/render_device.h"

class RetainedSprites {
 public:
  RetainedSprites();

  // Starts this frame's sprites, all from one texture.
  void Begin(const BatchTexture& texture);
  // A sprite as CGraphics::AddSprite takes it (z 0, no second texture).
  void Add(const QuadCorners& corners, bool flipU, bool flipV, uint32_t colour, const platform::Rect* source);
  // Forgets the device buffer (before the device goes); the next draw sends every byte.
  void Release() { kept_.Release(); }

  // The vertices the last draw drew.
  size_t Vertices() const { return kept_.Vertices(); }
  // The bytes sent by the last draw (0 when nothing changed).
  size_t LastSentBytes() const { return kept_.LastSentBytes(); }

 private:
  friend class CGraphics;

  BatchTexture texture_;
  KeptVertices kept_;
};
