/*
 * Sets up a bitmap object made in code, turning position and size into edges and asking for its
 * first redraw.
 */
#include "gui/ob_bitmap.h"

Cobddbitmap::Cobddbitmap(uint32_t objectFlags, uint32_t objectState, int32_t objectStyle, int32_t x, int32_t y,
                         int32_t width, int32_t height, int32_t firstBitmapStyle, int32_t value)
    : Cobjects(gui_type::kDdBitmap, objectFlags) {
  state = objectState | object_state::kNeedsRedraw;
  style = objectStyle;
  rect = {x, y, x + width, y + height};
  bitmapStyles[0] = firstBitmapStyle;
  udef = value;
}
