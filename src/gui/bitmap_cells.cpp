/*
 * Picks the part of a style's bitmap to draw: a cell for the object's state, shifted to the
 * current animation frame where there is one. Shading draws its own style's cell directly, and
 * nothing without a style entry or texture.
 */
#include "gui/bitmap_cells.h"

#include <algorithm>

#include "gui/object_look.h"
#include "gui/style_tables.h"

std::optional<platform::Rect> StateCell(const BitmapStyle& entry, bool highlighted, bool on) {
  // A state whose cell is all zero falls through to the next choice.
  if (highlighted && !CellIsZero(entry.highlightCell)) return CellRect(entry.highlightCell);
  if (on && !CellIsZero(entry.onCell)) return CellRect(entry.onCell);
  if (!CellIsZero(entry.normalCell)) return CellRect(entry.normalCell);
  return std::nullopt;
}

platform::Rect AnimationCell(const platform::Rect& cell, const BitmapStyle& entry, int frame, bool mirrorHalf,
                             uint32_t& flip) {
  const int count = entry.frameCount;
  if (count == 0) return cell;
  if (mirrorHalf && frame > count / 2) {
    // With 8 frames, frame 6 becomes frame 2 with the flip bit toggled.
    frame = count - frame;
    flip ^= 0x2;
  }
  frame = std::clamp(frame, 0, count - 1);
  const int perRow = entry.framesPerRow != 0 ? entry.framesPerRow : count;
  const int width = cell.right - cell.left, height = cell.bottom - cell.top;
  // Cells lie two pixels apart: with 4 per row and cells 30 wide, frame 5 moves 32 right and one
  // row down.
  const int dx = (frame % perRow) * (width + 2), dy = (frame / perRow) * (height + 2);
  return {cell.left + dx, cell.top + dy, cell.right + dx, cell.bottom + dy};
}

void DrawShading(const ObRect& rect) {
  const BitmapStyle* shading = BitmapStyleEntry(kShadingBitmapStyle);
  if (shading == nullptr) return;
  Texture* texture = BitmapStyleTexture(*shading);
  if (texture == nullptr) return;
  const platform::Rect destination = ToDeviceRect(rect);
  platform::Rect source = CellIsZero(shading->normalCell) ? platform::Rect{0, 0, rect[2] - rect[0], rect[3] - rect[1]}
                                                          : CellRect(shading->normalCell);
  // The source is only cut to the rectangle's size; a smaller cell keeps its own.
  source.right = std::min(source.right, source.left + (rect[2] - rect[0]));
  source.bottom = std::min(source.bottom, source.top + (rect[3] - rect[1]));
  Graphics().DrawTexture(&destination, texture, &source, 0, kShadingColour);
}
