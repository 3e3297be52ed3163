#pragma once
// Source cells of bitmap styles: which cell a state shows, the frame of an animation strip, and the
// shading drawn over dimmed objects.
#include <cstdint>
#include <optional>

#include "gfx/graphics.h"
#include "gui/gui_object.h"
#include "gui/object_style.h"

inline constexpr int32_t kShadingBitmapStyle = 1;
inline constexpr uint32_t kShadingColour = 0xBF000000u;

inline platform::Rect CellRect(const int32_t (&cell)[4]) { return {cell[0], cell[1], cell[2], cell[3]}; }
inline bool CellIsZero(const int32_t (&cell)[4]) { return !(cell[0] | cell[1] | cell[2] | cell[3]); }

// The highlight cell while highlighted, else the on cell while on (each only when not all zero),
// else the normal cell; none (the whole texture) when even that is all zero.
std::optional<platform::Rect> StateCell(const BitmapStyle& entry, bool highlighted, bool on);
// Moves `cell` to animation frame `frame` of the strip: clamped to the last frame, frames in rows of
// frames-per-row, each cell 2 pixels apart. With mirrorHalf, a frame past half the strip shows
// (count - frame) mirrored, toggling flip bit 0x2.
platform::Rect AnimationCell(const platform::Rect& cell, const BitmapStyle& entry, int frame, bool mirrorHalf,
                             uint32_t& flip);
// Draws the shading bitmap over `rect`, its cell cut to the rectangle's size.
void DrawShading(const ObRect& rect);
