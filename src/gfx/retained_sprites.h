#pragma once
// Sprites kept on the device from frame to frame. A run of sprites that is mostly the same frame
// after frame (the map's terrain tiles, grid and borders) is queued each frame as the sprite batch
// would queue it, but drawn in one call from a vertex buffer of its own: only the bytes between the
// first and the last that differ from the last frame's are sent again, so a still map sends nothing
// and an edited hex sends its own sprites. The sprites are drawn in the order queued, exactly as the
// sprite batch draws them.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/batch_texture.h"
#include "gfx/render_device.h"

class RetainedSprites {
 public:
  // Starts this frame's sprites, all from one texture.
  void Begin(const BatchTexture& texture);
  // A sprite as CGraphics::AddSprite takes it (z 0, no second texture).
  void Add(const QuadCorners& corners, bool flipU, bool flipV, uint32_t colour, const platform::Rect* source);
  // Forgets the device buffer (before the device goes); the next draw sends every byte.
  void Release();

  // The vertices the last draw drew.
  size_t Vertices() const;
  // The bytes sent by the last draw (0 when nothing changed).
  size_t LastSentBytes() const { return lastSent_; }

 private:
  friend class CGraphics;
  // Brings the device buffer up to this frame's sprites (then held in sent_); false when it cannot
  // be made.
  bool Send(RenderDevice& device);

  BatchTexture texture_;
  std::vector<uint8_t> queued_;  // this frame's vertices, until they are sent
  std::vector<uint8_t> sent_;    // what the device buffer holds
  std::unique_ptr<VertexBuffer> buffer_;
  size_t lastSent_ = 0;
};
