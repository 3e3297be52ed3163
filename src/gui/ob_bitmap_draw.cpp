// Drawing bitmap objects: up to two layers of bitmap-style cells, animated, tinted by state and
// pulsing, with the shading over a dimmed object and the style's frame around it.
#include <cstdlib>

#include "gfx/graphics.h"
#include "gui/bitmap_cells.h"
#include "gui/ob_bitmap.h"
#include "gui/object_look.h"
#include "gui/style_tables.h"

namespace {

// The source cell of a layer: its own override, else the cell of its state (animated); none for
// the whole texture.
std::optional<platform::Rect> LayerSource(const Cobddbitmap& object, size_t layer, const BitmapStyle* entry,
                                          uint32_t& flip) {
  // An override is used exactly as given: neither the object's state nor its animation frame
  // changes it.
  if (!RectIsZero(object.sourceOverrides[layer])) return ToDeviceRect(object.sourceOverrides[layer]);
  if (entry == nullptr) return std::nullopt;
  std::optional<platform::Rect> cell = StateCell(*entry, LooksHighlighted(object), LooksOn(object));
  if (!cell) return cell;
  // A frame number above 0 is enough to pick an animation cell, even with no animate flag set.
  const bool animated = (object.flags & object_flags::kAnimate) || object.currentFrame > 0 ||
                        ((object.flags & object_flags::kAnimateWhilePressed) && (object.state & object_state::kPressed));
  if (!animated) return cell;
  return AnimationCell(*cell, *entry, object.currentFrame, (object.flags & object_flags::kAltText) != 0, flip);
}

}  // namespace

void Cobddbitmap::Draw(const ObRect*) {
  if (!BeginDraw()) return;
  CGraphics& graphics = Graphics();
  const ObStyle& entry = StyleEntry(style);
  const ObRect screen = GetScreenRect();
  if (entry.kind != 1) graphics.DrawRectQuad(ToDeviceRect(screen), FillColour(*this, entry));

  const uint32_t baseFlip = ((flags & object_flags::kMirror) ? 0x2u : 0u) | ((flags & object_flags::kFlipVertical) ? 0x4u : 0u);
  const bool on = LooksOn(*this);
  ObRect destination = screen;
  if ((flags & object_flags::kFramedLook) && on) {
    // Just the layers shift by the frame offset; the fill, the shading and the frame keep the
    // unshifted rectangle.
    const int inset = std::abs(entry.FrameOff());
    RectOffset(destination, inset, inset);
  }
  uint32_t colour = TintColour(*this, entry);
  if ((state & object_state::kPulsing) && !on) colour = BlendColour(colour, entry.backgroundOn, PulsePhase(graphics.frameTick));

  const platform::Rect target = ToDeviceRect(destination);
  // The test runs before the decrement, so the body sees 1, then 0, and the unsigned index cannot
  // wrap inside it. Layer 0 is drawn last and lies on top.
  for (size_t layer = bitmapStyles.size(); layer-- > 0;) {
    Texture* const* override = textureOverrides[layer];
    if (bitmapStyles[layer] == 0 && override == nullptr) continue;
    const BitmapStyle* bitmap = BitmapStyleEntry(bitmapStyles[layer]);
    // The override points to a holder that is read at each draw, so a texture swapped in the
    // holder shows up without touching this object. An empty holder skips the layer.
    Texture* texture = override != nullptr ? *override : (bitmap ? BitmapStyleTexture(*bitmap) : nullptr);
    if (texture == nullptr) continue;
    // LayerSource may change the flip through its reference; a fresh copy keeps one layer's change
    // out of the next.
    uint32_t flip = baseFlip;
    const std::optional<platform::Rect> source = LayerSource(*this, layer, bitmap, flip);
    graphics.DrawTexture(&target, texture, source ? &*source : nullptr, flip, colour);
  }

  // Shading follows the layers so that it covers them, and precedes the frame, which stays
  // undimmed.
  if (state & object_state::kDimmed) DrawShading(screen);
  if (const int width = FrameWidth(*this, entry); width != 0)
    graphics.DrawFrameRect(ToDeviceRect(screen), true, 0, width, FrameColour(*this, entry), FrameMode(*this));
}
