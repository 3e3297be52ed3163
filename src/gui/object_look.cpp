/*
 * Turns an object's state and flags into the colours, frame width and bevel taken from its style
 * entry, and holds the colour and rectangle arithmetic used in drawing. The pickers share LooksOn
 * and LooksHighlighted but rank them differently, so changing either predicate affects them all.
 */
#include "gui/object_look.h"

#include <algorithm>
#include <cstdlib>

bool LooksOn(const Cobjects& object) {
  // The inequality acts as exclusive or: with kInvertOn set, an object whose on bit is clear looks
  // on.
  return ((object.state & object_state::kOn) != 0) != ((object.flags & object_flags::kInvertOn) != 0);
}

bool LooksHighlighted(const Cobjects& object) {
  return (object.flags & object_flags::kHighlight) && (object.state & object_state::kPressed);
}

uint32_t TintColour(const Cobjects& object, const ObStyle& style) {
  if (object.runtimeFlags & runtime_flags::kCustomColour) return object.customColour;
  // On outranks highlighted here, whereas in FrameColour highlighted outranks on.
  if (LooksOn(object)) return style.backgroundOn;
  if (LooksHighlighted(object)) return style.hoverColour;
  return style.backgroundOff;
}

uint32_t FillColour(const Cobjects& object, const ObStyle& style) {
  if (object.runtimeFlags & runtime_flags::kCustomColour) return object.customColour;
  uint32_t fill = LooksOn(object) ? style.backgroundOn : style.backgroundOff;
  // The OR can only add bits: fill 0xFF202020 with hover 0x00400000 gives 0xFF602020.
  if (LooksHighlighted(object))
    fill = (object.flags & object_flags::kHoverReplaces) ? style.hoverColour : (fill | style.hoverColour);
  return fill;
}

int FrameWidth(const Cobjects& object, const ObStyle& style) {
  if (LooksHighlighted(object) && style.FrameHover() != 0) return style.FrameHover();
  return LooksOn(object) ? style.FrameOn() : style.FrameOff();
}

uint32_t FrameColour(const Cobjects& object, const ObStyle& style) {
  if (LooksHighlighted(object)) return style.frameColourHover;
  return LooksOn(object) ? style.frameColourOn : style.frameColourOff;
}

uint32_t FrameMode(const Cobjects& object) {
  if ((object.flags & object_flags::kFramedLook) == 0) return 0;
  return LooksOn(object) ? 2 : 1;
}

// Handles all four bytes alike, alpha included. Adding 0.5 rounds: from 0 to 255 at t 0.5 gives
// 128. The clamp stops a t outside 0..1 from spilling into the neighbouring channel.
uint32_t BlendColour(uint32_t from, uint32_t to, float t) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float a = static_cast<float>((from >> shift) & 0xFF), b = static_cast<float>((to >> shift) & 0xFF);
    const int channel = std::clamp(static_cast<int>(a + (b - a) * t + 0.5f), 0, 255);
    result |= static_cast<uint32_t>(channel) << shift;
  }
  return result;
}

float PulsePhase(uint32_t frameTick) {
  // Tick 0 gives 1, 500 gives 0.5, 1000 gives 0 and 1500 gives 0.5 again. The cast to int comes
  // before the subtraction, which would otherwise wrap around in unsigned arithmetic.
  return static_cast<float>(std::abs(static_cast<int>(frameTick % 2000) - 1000)) / 1000.0f;
}

platform::Rect ToDeviceRect(const ObRect& rect) { return {rect[0], rect[1], rect[2], rect[3]}; }

ObRect IntersectRects(const ObRect& a, const ObRect& b) {
  // Rectangles that do not meet give crossed edges, which RectIsEmpty detects: {0,0,10,10} and
  // {20,0,30,10} give {20,0,10,10}.
  return {std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[2], b[2]), std::min(a[3], b[3])};
}
