/*
 * Queues a frame's sprites as finished vertices: Begin sets the texture and empties the queue,
 * then each Add appends one quad.
 */
#include "gfx/retained_sprites.h"

#include "gfx/graphics.h"
#include "gfx/sprite_vertices.h"

namespace {

constexpr size_t kQuadBytes = 6 * CGraphics::kSpriteStride;

}  // namespace

RetainedSprites::RetainedSprites() : kept_(CGraphics::kSpriteStride) {}

void RetainedSprites::Begin(const BatchTexture& texture) {
  texture_ = texture;
  kept_.Clear();
}

void RetainedSprites::Add(const QuadCorners& corners, bool flipU, bool flipV, uint32_t colour,
                          const platform::Rect* source) {
  std::vector<uint8_t>& queued = kept_.Queued();
  // Kept as an offset because the resize may move the storage.
  const size_t at = queued.size();
  queued.resize(at + kQuadBytes);
  WriteSpriteVertices(queued.data() + at, texture_, corners, 0.0f, flipU, flipV, colour, source, nullptr, {});
}
