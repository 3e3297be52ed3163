#pragma once
// `Cobddbitmap`: an object drawn from up to two bitmap-style layers (the second first), optionally
// animated through the frames of its strip.
#include <array>
#include <cstdint>

#include "gui/gui_object.h"

class Texture;

class Cobddbitmap : public Cobjects {
 public:
  Cobddbitmap() : Cobjects(gui_type::kDdBitmap, 0x200081) {}
  // An object made at run time: the rectangle (x, y, x + width, y + height), the redraw bit added to
  // the state, `firstBitmapStyle` as the first layer and `value` as "obUdef".
  Cobddbitmap(uint32_t objectFlags, uint32_t objectState, int32_t objectStyle, int32_t x, int32_t y, int32_t width,
              int32_t height, int32_t firstBitmapStyle, int32_t value);

  std::unique_ptr<Cobjects> Clone() const override { return CloneOf(*this); }
  // A plain fill (unless the style's kind is 1), the two layers second first, the shading while
  // dimmed and the style's frame.
  void Draw(const ObRect* clip) override;

  std::array<int32_t, 2> bitmapStyles{};  // "bitmapstyles": indexes into the bitmap-style table
  // Per layer: a holder of a texture used instead of the layer's own (none = the style's).
  std::array<Texture* const*, 2> textureOverrides{};
  // Per layer: a source rectangle used instead of the style's cells (all zero = the style's).
  std::array<ObRect, 2> sourceOverrides{};
  int16_t currentFrame = 0;  // "currframe"

 protected:
  Cobddbitmap(const Cobddbitmap& source) = default;
  friend class Cobjects;
};
