#pragma once
// How an object's state picks its colours, frame width and frame mode from its style entry, and
// the small colour operations that drawing shares.
#include <cstdint>

#include "gfx/graphics.h"
#include "gui/gui_object.h"
#include "gui/object_style.h"

namespace object_flags {
inline constexpr uint32_t kFramedLook = 0x20;
inline constexpr uint32_t kMirror = 0x100;       // bitmaps: mirrored horizontally
inline constexpr uint32_t kFlipVertical = 0x200; // bitmaps: flipped vertically
inline constexpr uint32_t kBarLook = 0x400;      // the framed look becomes a bevelled rectangle
inline constexpr uint32_t kInvertOn = 0x800;
inline constexpr uint32_t kHoverReplaces = 0x2000;
inline constexpr uint32_t kClipText = 0x4000;
inline constexpr uint32_t kAltText = 0x8000;     // texts: other font flags; bitmaps: mirrored half strip
inline constexpr uint32_t kHighlight = 0x200000;
inline constexpr uint32_t kAlwaysDraw = 0x400000;
inline constexpr uint32_t kAnimate = 0x800000;
inline constexpr uint32_t kAnimateWhilePressed = 0x1000000;
inline constexpr uint32_t kDeferredRow = 0x20000000;
inline constexpr uint32_t kFlushFirst = 0x40000000;
}  // namespace object_flags

// On: the on bit, inverted by flags 0x800.
bool LooksOn(const Cobjects& object);
// Highlighted: a highlighting object (flags 0x200000) that is the pressed object.
bool LooksHighlighted(const Cobjects& object);
// The tint of bitmaps and framed cells: the custom colour, else background on while on, the hover
// colour while highlighted, background off.
uint32_t TintColour(const Cobjects& object, const ObStyle& style);
// The fill of rectangles: background on or off; while highlighted the hover colour replaces it
// (flags 0x2000) or is OR-ed into it; the custom colour overrides all.
uint32_t FillColour(const Cobjects& object, const ObStyle& style);
// The hover width while highlighted (when not 0), else the on or off width.
int FrameWidth(const Cobjects& object, const ObStyle& style);
// Frame colour hover, on or off, in that order of precedence.
uint32_t FrameColour(const Cobjects& object, const ObStyle& style);
// The bevel of the frame: none, or with the framed look raised (1) while off and sunk (2) while on.
uint32_t FrameMode(const Cobjects& object);

// Each channel of `from` moved toward `to` by t (0..1).
uint32_t BlendColour(uint32_t from, uint32_t to, float t);
// The pulse of a pulsing object: 0 to 1 and back every two seconds of the frame tick.
float PulsePhase(uint32_t frameTick);

platform::Rect ToDeviceRect(const ObRect& rect);
// The overlap of two rectangles (empty when they do not meet).
ObRect IntersectRects(const ObRect& a, const ObRect& b);
inline bool RectIsEmpty(const ObRect& rect) { return rect[2] <= rect[0] || rect[3] <= rect[1]; }
inline void RectOffset(ObRect& rect, int32_t dx, int32_t dy) {
  rect = {rect[0] + dx, rect[1] + dy, rect[2] + dx, rect[3] + dy};
}
