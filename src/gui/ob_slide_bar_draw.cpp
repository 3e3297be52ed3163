// Drawing slide bars: the thumb look (a track with a thumb) and the bar look (a filled bar, with a
// thumb for scroll bars), in the frame colour of the state tinted red toward the ends of the range,
// as plain rectangles or from a bitmap style.
#include <algorithm>
#include <cmath>

#include "gfx/graphics.h"
#include "gui/bitmap_cells.h"
#include "gui/ob_slide_bar.h"
#include "gui/object_look.h"
#include "gui/style_tables.h"

namespace {

constexpr uint32_t kVertical = 0x200;
constexpr uint32_t kReversed = 0x100;
constexpr uint32_t kScrollLook = 0x400;
constexpr uint32_t kReadOnlyBar = 0x800;
constexpr uint32_t kNoOutline = 0x20;
constexpr uint32_t kOpaque = 0xFF000000u;

int Round(float value) { return static_cast<int>(std::lround(value)); }

// Adds round(k) to the red channel (capped at 255); past 175 the green and blue channels lose the
// excess.
uint32_t TintRed(uint32_t colour, float k) {
  const int add = Round(k);
  const int red = static_cast<int>((colour >> 16) & 0xFF) + add;
  uint32_t green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
  if (red > 175) {
    const uint32_t cut = static_cast<uint32_t>(red - 175);
    green = green > cut ? green - cut : 0;
    blue = blue > cut ? blue - cut : 0;
  }
  return (colour & 0xFF000000u) | (static_cast<uint32_t>(std::min(red, 255)) << 16) | (green << 8) | blue;
}

uint32_t HalfIntensity(uint32_t colour) { return (colour & 0xFF000000u) | ((colour >> 1) & 0x007F7F7Fu); }

// A stretch along the bar's axis as a screen rectangle over the bar's whole thickness.
ObRect Along(const ObRect& bar, bool vertical, int start, int length) {
  if (vertical) return {bar[0], bar[1] + start, bar[2], bar[1] + start + length};
  return {bar[0] + start, bar[1], bar[0] + start + length, bar[3]};
}

// The parts of a slide bar for a position: the track and the thumb or filled part.
struct SlideBarParts {
  ObRect track{};
  ObRect fill{};        // the thumb, or the filled part of a bar
  ObRect barThumb{};    // a bar's thumb (empty when none)
  bool thumbLook = true;
};

SlideBarParts LayOut(const Cobslidebar& bar, const ObRect& r) {
  SlideBarParts parts;
  const bool vertical = (bar.flags & kVertical) != 0, reversed = (bar.flags & kReversed) != 0;
  const float p = reversed ? 1.0f - bar.position : bar.position;
  const int length = vertical ? r[3] - r[1] : r[2] - r[0];
  const int thickness = vertical ? r[2] - r[0] : r[3] - r[1];
  if (!(bar.flags & (kScrollLook | kReadOnlyBar))) {
    const int m = thickness / 3;
    parts.track = {r[0] + m, r[1] + m, r[2] - m, r[3] - m};
    const int trackLength = length - 2 * m, trackThickness = thickness - 2 * m;
    const int thumb = bar.tabSize != 0 ? Round(static_cast<float>(trackLength) * bar.tabSize) : m;
    const int start = m / 2 + Round(static_cast<float>(trackLength + trackThickness - thumb) * p);
    parts.fill = Along(r, vertical, start, thumb);
    return parts;
  }
  parts.thumbLook = false;
  parts.track = r;
  const int filled = Round(static_cast<float>(length) * bar.position);
  parts.fill = Along(r, vertical, reversed ? length - filled : 0, filled);
  if (bar.flags & kScrollLook) {
    const int thumb = bar.tabSize != 0 ? Round(static_cast<float>(length) * bar.tabSize) : thickness;
    parts.barThumb = Along(r, vertical, Round(static_cast<float>(length - thumb) * p), thumb);
  } else if (bar.tabSize != 0) {
    const int thumb = Round(static_cast<float>(length) * bar.tabSize);
    parts.barThumb = Along(r, vertical, reversed ? length - thumb : 0, thumb);
  }
  return parts;
}

}  // namespace

void Cobslidebar::Draw(const ObRect*) {
  if (!BeginDraw()) return;
  CGraphics& graphics = Graphics();
  const ObStyle& entry = StyleEntry(style);
  const ObRect screen = GetScreenRect();
  const bool on = LooksOn(*this);

  uint32_t colour = FrameColour(*this, entry);
  if (botRedRange > position) colour = TintRed(colour, (botRedRange - position) * 255.0f / botRedRange);
  else if (topRedRange > 0 && topRedRange < position)
    colour = TintRed(colour, (position - topRedRange) * 255.0f / (1.0f - topRedRange));
  const uint32_t trackColour = HalfIntensity(colour);
  const SlideBarParts parts = LayOut(*this, screen);
  const uint32_t fillColour = parts.thumbLook ? FillColour(*this, entry) : (colour | kOpaque);

  const BitmapStyle* bitmap = bitmapStyles[0] != 0 ? BitmapStyleEntry(bitmapStyles[0]) : nullptr;
  Texture* texture = bitmap ? BitmapStyleTexture(*bitmap) : nullptr;
  if (texture != nullptr) {
    uint32_t tint = fillColour;
    if ((state & object_state::kPulsing) && !on) tint = BlendColour(tint, entry.backgroundOn, PulsePhase(graphics.frameTick));
    uint32_t flip = 0;
    std::optional<platform::Rect> cell = StateCell(*bitmap, LooksHighlighted(*this), on);
    if (cell) cell = AnimationCell(*cell, *bitmap, thumbFrame, false, flip);
    const platform::Rect* source = cell ? &*cell : nullptr;
    const platform::Rect track = ToDeviceRect(parts.track);
    graphics.DrawTexture(&track, texture, source, flip, trackColour);
    for (const ObRect& part : {parts.fill, parts.barThumb}) {
      if (RectIsEmpty(part)) continue;
      const platform::Rect target = ToDeviceRect(part);
      graphics.DrawTexture(&target, texture, source, flip, tint);
    }
  } else {
    if (!(flags & kNoOutline)) graphics.DrawFrameRect(ToDeviceRect(parts.track), true, 0, 1, trackColour, 0);
    if (parts.thumbLook) {
      graphics.DrawFrameRect(ToDeviceRect(parts.fill), false, fillColour, 1, colour | kOpaque, 0);
    } else {
      if (!RectIsEmpty(parts.fill)) graphics.DrawRectQuad(ToDeviceRect(parts.fill), fillColour);
      if (!RectIsEmpty(parts.barThumb)) graphics.DrawRectQuad(ToDeviceRect(parts.barThumb), fillColour);
    }
  }
  if (state & object_state::kDimmed) DrawShading(screen);
}
