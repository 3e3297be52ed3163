#pragma once
// The framed look: a panel drawn from a 64 by 16 cell of the first interface sheet, cut into up to
// three columns and three rows so that its 5-pixel borders keep their size while the middle
// stretches.
#include <array>
#include <cstdint>

#include "gfx/graphics.h"
#include "gui/gui_object.h"

struct FramedCell {
  platform::Rect destination;
  platform::Rect source;  // pixels of the first interface sheet
};

struct FramedCells {
  std::array<FramedCell, 9> cells{};
  int count = 0;
};

inline constexpr int kFramedCellWidth = 64;
inline constexpr int kFramedCellHeight = 16;
inline constexpr int kFramedBorder = 5;
inline constexpr platform::Rect kFramedCellOff{6, 390, 6 + kFramedCellWidth, 390 + kFramedCellHeight};
inline constexpr platform::Rect kFramedCellOn{78, 390, 78 + kFramedCellWidth, 390 + kFramedCellHeight};

// The cells that cover `rect`, left to right within each row, top row first; none for an empty rect.
FramedCells CutFramedLook(const ObRect& rect, bool on);
// Draws the cells with the first interface sheet in `colour`.
void DrawFramedLook(const ObRect& rect, bool on, uint32_t colour);
