// The quad and sprite batches: quads are queued in system memory and drawn in one call per run of
// the same textures and filter, through a dynamic vertex buffer of each batch's own.
#include <algorithm>
#include <cstring>

#include "gfx/graphics.h"
#include "gfx/kept_vertices.h"
#include "gfx/retained_sprites.h"
#include "gfx/sprite_vertices.h"
#include "platform/app_settings.h"

namespace {

struct TexRange {
  float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
};

// Divides the source rectangle by the scaled texture size. A 256 wide texture at scale 1 with a
// source from 64 to 128 gives 0.25 to 0.5; at scale 0.5 the divisor is 128 and the range 0.5 to 1.
// No source, an absent texture, a zero size or a scale not above 0 gives the whole texture, which
// also avoids dividing by zero. The negated test catches a NaN scale as well.
TexRange RangeOf(const BatchTexture& texture, const platform::Rect* source) {
  if (!source || !texture.present || texture.width == 0 || texture.height == 0 || !(texture.scale > 0)) return {};
  const float width = static_cast<float>(texture.width) * texture.scale;
  const float height = static_cast<float>(texture.height) * texture.scale;
  return {source->left / width, source->top / height, source->right / width, source->bottom / height};
}

// Swapping the ends mirrors the picture while the corners stay put.
void Flip(TexRange& range, bool flipU, bool flipV) {
  if (flipU) std::swap(range.uMin, range.uMax);
  if (flipV) std::swap(range.vMin, range.vMax);
}

// The six corners of the two triangles, as indexes into the caller's P0..P3, with the texture
// corner each takes: P2 (uMin, vMax), P0 (uMin, vMin), P1 (uMax, vMax), P3 (uMax, vMin), P1, P0.
struct Corner {
  int point;
  bool uMax;
  bool vMax;
};
constexpr Corner kTriangleCorners[6] = {{2, false, true}, {0, false, false}, {1, true, true},
                                        {3, true, false}, {1, true, true},   {0, false, false}};

// Read from the settings on each call, so a change of the flag needs no rebuilt buffers.
bool EveryQuadAlone() { return App().Flag(settings_bits::kUseVideofix); }

}  // namespace

// Writes six 32-byte vertices, so out needs room for 192 bytes: position at byte 0, colour at 12,
// first coordinates at 16, second at 24. Both textures take the same flips.
void WriteSpriteVertices(uint8_t* out, const BatchTexture& texture0, const QuadCorners& corners, float z, bool flipU,
                         bool flipV, uint32_t colour, const platform::Rect* source0, const platform::Rect* source1,
                         const BatchTexture& texture1) {
  TexRange range0 = RangeOf(texture0, source0), range1 = RangeOf(texture1, source1);
  Flip(range0, flipU, flipV);
  Flip(range1, flipU, flipV);
  for (const Corner& corner : kTriangleCorners) {
    // The 0.0 in fourth place only reserves bytes 12 to 15, so the colour has to be copied after
    // the floats.
    const float v[8] = {corners[corner.point].x,
                        corners[corner.point].y,
                        z,
                        0.0f,
                        corner.uMax ? range0.uMax : range0.uMin,
                        corner.vMax ? range0.vMax : range0.vMin,
                        corner.uMax ? range1.uMax : range1.uMin,
                        corner.vMax ? range1.vMax : range1.vMin};
    std::memcpy(out, v, sizeof v);
    std::memcpy(out + 12, &colour, 4);
    out += CGraphics::kSpriteStride;
  }
}

// Brings batches, cached state and device to one known start, both at creation and after a reset.
// Each batch gets a device buffer and a system copy of the same size, so an offset in one is the
// same offset in the other.
ResultCode CGraphics::CreateBatchBuffers() {
  if (!device_) return kResultFail;
  for (VertexBatch* batch : {&quadBatch_, &spriteBatch_}) {
    batch->buffer = device_->CreateVertexBuffer(batch->capacity * batch->stride);
    if (!batch->buffer) return kResultFail;
    batch->vertices.assign(static_cast<size_t>(batch->capacity) * batch->stride, 0);
    batch->count = batch->start = 0;
    batch->dirty = false;
  }
  filterMode_ = -1;
  device_->SetTexture(0, nullptr);
  device_->SetTexture(1, nullptr);
  boundTexture0_ = boundTexture1_ = nullptr;
  device_->SetPixelShader(nullptr);
  states_ = BatchStates::Make();
  states_.base.Apply(*device_);
  // No texture is cached as bound, so stage 0 starts as the untextured set-up that goes with it.
  states_.untextured.Apply(*device_);
  matrixStack_ = MatrixStack();
  return kResultOk;
}

// Draws the vertices from start up to count, then moves start to count, so later additions go
// behind them. With start 6 and count 18, 12 vertices are copied to the same offset in the device
// buffer and 4 triangles drawn. Textures and filters are not set here: whoever changes them must
// flush first.
void CGraphics::FlushBatch(VertexBatch& batch) {
  if (!batch.dirty || batch.start == batch.count || !batch.buffer) return;
  const uint32_t vertices = batch.count - batch.start;
  // At the front of the buffer the old contents can be thrown away. Further in, earlier draws may
  // still be reading their vertices, and kNoOverwrite promises to leave those alone; this holds
  // because start only moves forward until a rewind to 0.
  const uint32_t flags = (batch.start == 0 || EveryQuadAlone()) ? lock_flags::kDiscard : lock_flags::kNoOverwrite;
  uint8_t* target = batch.buffer->Lock(batch.start * batch.stride, vertices * batch.stride, flags);
  if (!target) return;
  std::memcpy(target, batch.vertices.data() + static_cast<size_t>(batch.start) * batch.stride,
              static_cast<size_t>(vertices) * batch.stride);
  batch.buffer->Unlock();
  if (vertexShaderDirty) {
    vertexShaderDirty = false;
    device_->SetVertexShader(nullptr);
  }
  device_->SetFVF(batch.fvf);
  currentFvf = batch.fvf;
  device_->SetStreamSource(batch.buffer.get(), 0, batch.stride);
  device_->DrawPrimitive(PrimitiveType::kTriangleList, batch.start, vertices / 3);
  batch.dirty = false;
  batch.start = batch.count;
}

// Textures, filters and stage set-ups are device state shared by both batches: whatever one batch
// changes, the other's queued quads are drawn first, with the state they were queued under.
void CGraphics::ApplyFilterMode(int filterMode) {
  FlushQuadBatch();
  FlushSpriteBatch();
  uint32_t filter;
  // Only the low byte counts: 0x103 picks linear just as 3 does. An unlisted mode leaves the
  // sampler as it was.
  switch (filterMode & 0xFF) {
    case 0:
    case 2: filter = texture_filter::kPoint; break;
    case 1: filter = texture_filter::kNone; break;
    case 3: filter = texture_filter::kLinear; break;
    case 4: filter = texture_filter::kAnisotropic; break;
    default: return;
  }
  device_->SetSamplerState(0, SamplerState::kMinFilter, filter);
  device_->SetSamplerState(0, SamplerState::kMagFilter, filter);
}

// A stage is touched only when its texture differs from the cached pointer. The stage 0 set-up
// switches only between textured and untextured, so going from one texture to another leaves it
// alone. With applyStageBlock false the caller's stage 0 set-up stays; stage 1 is switched either
// way.
void CGraphics::SetBatchTexture(DeviceTexture* texture0, DeviceTexture* texture1, bool applyStageBlock) {
  if (!device_) return;
  if (texture0 != boundTexture0_) {
    FlushQuadBatch();
    FlushSpriteBatch();
    if (!texture0) {
      if (applyStageBlock) states_.untextured.Apply(*device_);
    } else if (!boundTexture0_ && applyStageBlock) {
      states_.textured.Apply(*device_);
    }
    device_->SetTexture(0, texture0);
    boundTexture0_ = texture0;
  }
  if (texture1 != boundTexture1_) {
    FlushQuadBatch();
    FlushSpriteBatch();
    if (!texture1) {
      device_->SetTextureStageState(1, TextureStageState::kColorOp, stage_op::kDisable);
      device_->SetTextureStageState(1, TextureStageState::kAlphaOp, stage_op::kDisable);
    } else if (!boundTexture1_) {
      states_.mask.Apply(*device_);
    }
    device_->SetTexture(1, texture1);
    boundTexture1_ = texture1;
  }
}

// Unlike SetBatchTexture, this applies the stage set-up on each change of texture, not only on the
// step between none and some.
void CGraphics::SetSpriteTextures(DeviceTexture* texture0, DeviceTexture* texture1) {
  if (texture0 != boundTexture0_) {
    FlushQuadBatch();
    FlushSpriteBatch();
    (texture0 ? states_.textured : states_.untextured).Apply(*device_);
    device_->SetTexture(0, texture0);
    boundTexture0_ = texture0;
  }
  if (texture1 != boundTexture1_) {
    FlushQuadBatch();
    FlushSpriteBatch();
    if (!texture1) {
      device_->SetTextureStageState(1, TextureStageState::kColorOp, stage_op::kDisable);
      device_->SetTextureStageState(1, TextureStageState::kAlphaOp, stage_op::kDisable);
    } else {
      states_.mask.Apply(*device_);
    }
    device_->SetTexture(1, texture1);
    boundTexture1_ = texture1;
  }
}

bool CGraphics::SendKeptVertices(KeptVertices& kept) { return device_ && kept.Send(*device_); }

void CGraphics::DrawKeptTriangles(const KeptVertices& kept, size_t firstVertex, size_t vertices, DeviceTexture* texture,
                                  DeviceTexture* mask) {
  // A remainder short of a triangle is dropped below: 7 vertices draw 2 triangles.
  if (!device_ || kept.Buffer() == nullptr || vertices < 3) return;
  // What was queued before is drawn before, with the textures it was queued under.
  SetSpriteTextures(texture, mask);
  // SetSpriteTextures flushes only on a change; with the same textures still bound, the queued
  // quads have to be drawn here to keep their place.
  FlushQuadBatch();
  FlushSpriteBatch();
  if (vertexShaderDirty) {
    vertexShaderDirty = false;
    device_->SetVertexShader(nullptr);
  }
  device_->SetFVF(vertex_format::kSprite);
  currentFvf = vertex_format::kSprite;
  device_->SetStreamSource(kept.Buffer(), 0, kept.Stride());
  device_->DrawPrimitive(PrimitiveType::kTriangleList, static_cast<uint32_t>(firstVertex),
                         static_cast<uint32_t>(vertices / 3));
}

// Must run before Next, so that the six vertices about to be written fit. What is queued is drawn
// before the rewind to 0. When every quad draws alone, this sends the previous one and the new one
// starts at the front.
void CGraphics::MakeRoom(VertexBatch& batch) {
  if (batch.count > VertexBatch::kRestartAbove || EveryQuadAlone()) {
    FlushBatch(batch);
    batch.count = batch.start = 0;
  }
}

// Filter and textures are settled first, since a change of either flushes what was queued under
// the old state; only then is room made and the quad written. Quads that share textures and filter
// therefore pile up and go out in one draw.
int CGraphics::AddQuad(const BatchTexture& texture0, const QuadCorners& corners, float z, bool flipU, bool flipV,
                       uint32_t colour, const platform::Rect* source0, int filterMode, const platform::Rect* source1,
                       const BatchTexture& texture1) {
  if (!quadBatch_.Ready()) return kResultFail;
  if (filterMode != filterMode_) ApplyFilterMode(filterMode);
  SetBatchTexture(texture0.device, texture1.device, true);
  MakeRoom(quadBatch_);
  TexRange range0 = RangeOf(texture0, source0), range1 = RangeOf(texture1, source1);
  Flip(range0, flipU, flipV);
  Flip(range1, flipU, flipV);
  for (const Corner& corner : kTriangleCorners) {
    // Corners are stored half a pixel back, and the pretransformed vertex shader adds the half
    // again: 100 is stored as 99.5 and drawn at 100. The 0.0 keeps bytes 16 to 19 for the colour.
    const float v[9] = {corners[corner.point].x - 0.5f,
                        corners[corner.point].y - 0.5f,
                        z,
                        1.0f,
                        0.0f,
                        corner.uMax ? range0.uMax : range0.uMin,
                        corner.vMax ? range0.vMax : range0.vMin,
                        corner.uMax ? range1.uMax : range1.uMin,
                        corner.vMax ? range1.vMax : range1.vMin};
    uint8_t* out = quadBatch_.Next();
    std::memcpy(out, v, sizeof v);
    std::memcpy(out + 16, &colour, 4);
    ++quadBatch_.count;
  }
  filterMode_ = filterMode;
  quadBatch_.dirty = true;
  return kResultOk;
}

// Follows AddQuad's order of steps, but stores the corners unshifted as three-part positions.
int CGraphics::AddSprite(const BatchTexture& texture0, const QuadCorners& corners, float z, bool flipU, bool flipV,
                         uint32_t colour, const platform::Rect* source0, int filterMode, const platform::Rect* source1,
                         const BatchTexture& texture1) {
  if (!spriteBatch_.Ready()) return kResultFail;
  if (filterMode != filterMode_) ApplyFilterMode(filterMode);
  SetSpriteTextures(texture0.device, texture1.device);
  MakeRoom(spriteBatch_);
  WriteSpriteVertices(spriteBatch_.Next(), texture0, corners, z, flipU, flipV, colour, source0, source1, texture1);
  // WriteSpriteVertices fills all six vertices from one Next pointer and does not count them
  // itself.
  spriteBatch_.count += 6;
  filterMode_ = filterMode;
  spriteBatch_.dirty = true;
  return kResultOk;
}

int CGraphics::AddQuad(Texture* texture0, const QuadCorners& corners, float z, bool flipU, bool flipV,
                       uint32_t colour, const platform::Rect* source0, int filterMode, const platform::Rect* source1,
                       Texture* texture1) {
  return AddQuad(BatchTexture::Of(texture0), corners, z, flipU, flipV, colour, source0, filterMode, source1,
                 BatchTexture::Of(texture1));
}

int CGraphics::AddSprite(Texture* texture0, const QuadCorners& corners, float z, bool flipU, bool flipV,
                         uint32_t colour, const platform::Rect* source0, int filterMode, const platform::Rect* source1,
                         Texture* texture1) {
  return AddSprite(BatchTexture::Of(texture0), corners, z, flipU, flipV, colour, source0, filterMode, source1,
                   BatchTexture::Of(texture1));
}

void CGraphics::DrawRetainedSprites(RetainedSprites& sprites, int filterMode) {
  if (!device_ || !spriteBatch_.Ready()) return;
  // What was queued before the layer is drawn before it (the filter's change and the draw flush it).
  if (filterMode != filterMode_) ApplyFilterMode(filterMode);
  filterMode_ = filterMode;
  // The vertices have to reach the device before their buffer is drawn from; if sending fails, the
  // layer is left out, though the new filter stays set.
  if (!SendKeptVertices(sprites.kept_)) return;
  DrawKeptTriangles(sprites.kept_, 0, sprites.kept_.Vertices(), sprites.texture_.device, nullptr);
}
