/*
 * Keeps device states as a list that can be replayed, and copies pixel rectangles between
 * textures. The StateBlock setters append entries and return the block for chaining; Apply sends
 * them in the order added, so the last value given for a state is the one that holds.
 * CopySurfaceRect checks both rectangles with RectInside before it writes a pixel.
 */
#include "gfx/render_device.h"

#include <cstring>

StateBlock& StateBlock::Render(RenderState state, uint32_t value) {
  // The stage is a filler 0 here, since Apply does not read it for render states.
  sets_.push_back({StateSet::Kind::kRender, 0, static_cast<uint32_t>(state), value});
  return *this;
}

StateBlock& StateBlock::Sampler(uint32_t stage, SamplerState state, uint32_t value) {
  sets_.push_back({StateSet::Kind::kSampler, stage, static_cast<uint32_t>(state), value});
  return *this;
}

StateBlock& StateBlock::Stage(uint32_t stage, TextureStageState state, uint32_t value) {
  sets_.push_back({StateSet::Kind::kTextureStage, stage, static_cast<uint32_t>(state), value});
  return *this;
}

void StateBlock::Apply(RenderDevice& device) const {
  for (const StateSet& set : sets_) {
    switch (set.kind) {
      case StateSet::Kind::kRender:
        device.SetRenderState(static_cast<RenderState>(set.code), set.value);
        break;
      case StateSet::Kind::kSampler:
        device.SetSamplerState(set.stage, static_cast<SamplerState>(set.code), set.value);
        break;
      case StateSet::Kind::kTextureStage:
        device.SetTextureStageState(set.stage, static_cast<TextureStageState>(set.code), set.value);
        break;
    }
  }
}

bool RectInside(const platform::Rect& rect, uint32_t width, uint32_t height) {
  // Right and bottom are exclusive: in a 64 by 64 image, a right edge of 64 passes and 65 fails.
  // Empty and reversed rectangles fail too.
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         static_cast<int64_t>(rect.right) <= width && static_cast<int64_t>(rect.bottom) <= height;
}

ResultCode CopySurfaceRect(const DeviceTexture& source, const platform::Rect* sourceRect,
                           DeviceTexture& destination, int destX, int destY) {
  // The copy addresses single 32-bit pixels, which block-compressed data does not have.
  if (IsCompressedFormat(source.Desc().format) || IsCompressedFormat(destination.Desc().format) ||
      source.LevelCount() == 0 || destination.LevelCount() == 0)
    return kResultBadArgument;
  const TextureLevel& from = source.Level(0);
  TextureLevel& to = destination.MutableLevel(0);
  const platform::Rect whole{0, 0, static_cast<int>(from.width), static_cast<int>(from.height)};
  const platform::Rect rect = sourceRect ? *sourceRect : whole;
  if (!RectInside(rect, from.width, from.height)) return kResultBadArgument;
  // The target takes the source's size, so nothing is scaled: a 16 by 32 rectangle placed at 100,
  // 50 ends at 116, 82.
  const platform::Rect target{destX, destY, destX + (rect.right - rect.left), destY + (rect.bottom - rect.top)};
  if (!RectInside(target, to.width, to.height)) return kResultBadArgument;
  const size_t rowBytes = static_cast<size_t>(rect.right - rect.left) * 4;
  for (int row = 0; row < rect.bottom - rect.top; ++row) {
    // Rows follow each other without padding, so a row starts at its index times the level's
    // width, counted in pixels.
    const uint32_t* src = from.Pixels() + static_cast<size_t>(rect.top + row) * from.width + rect.left;
    uint32_t* dst = to.Pixels() + static_cast<size_t>(destY + row) * to.width + destX;
    std::memcpy(dst, src, rowBytes);
  }
  destination.MarkChanged();
  return kResultOk;
}
