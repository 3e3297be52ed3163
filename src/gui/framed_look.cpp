/*
 * CutAxis divides each axis on its own, and CutFramedLook pairs each row piece with each column
 * piece, which gives at most 3 by 3 cells. Pieces stay relative until that pairing adds the
 * corners of the rectangle and of the source cell. DrawFramedLook then draws the result cell by
 * cell; the cutting itself needs no graphics device.
 */
#include "gui/framed_look.h"

#include "gfx/graphics.h"

namespace {

// One stretch of an axis: where it goes and which source pixels it takes (both relative).
struct Piece {
  int at, length, sourceAt, sourceLength;
};
struct Pieces {
  std::array<Piece, 3> items{};
  int count = 0;
};

// Exactly the cell's size: one piece; small: two halves from the source's ends; else three, the
// borders unstretched and the middle stretched.
Pieces CutAxis(int length, int sourceLength, bool single, bool halves) {
  Pieces out;
  if (single) {
    out.items[0] = {0, length, 0, sourceLength};
    out.count = 1;
  } else if (halves) {
    // The second half takes the odd pixel and nothing is scaled: a height of 21 draws source rows
    // 0 to 9, then rows 5 to 15.
    const int first = length / 2, second = length - first;
    out.items[0] = {0, first, 0, first};
    out.items[1] = {first, second, sourceLength - second, second};
    out.count = 2;
  } else {
    out.items[0] = {0, kFramedBorder, 0, kFramedBorder};
    // Only this piece is scaled: at a width of 200, 54 source pixels are spread over 190.
    out.items[1] = {kFramedBorder, length - 2 * kFramedBorder, kFramedBorder, sourceLength - 2 * kFramedBorder};
    out.items[2] = {length - kFramedBorder, kFramedBorder, sourceLength - kFramedBorder, kFramedBorder};
    out.count = 3;
  }
  return out;
}

}  // namespace

FramedCells CutFramedLook(const ObRect& rect, bool on) {
  FramedCells out;
  const int width = rect[2] - rect[0], height = rect[3] - rect[1];
  if (width <= 0 || height <= 0) return out;
  // The limits keep each half inside the source cell: a width of 118 needs 59 of 64 pixels, a
  // height of 22 needs 11 of 16. A width of 64 is also below 119, but CutAxis tests for the exact
  // size first.
  const Pieces columns = CutAxis(width, kFramedCellWidth, width == kFramedCellWidth, width < 119);
  const Pieces rows = CutAxis(height, kFramedCellHeight, height == kFramedCellHeight, height <= 22);
  const platform::Rect& cell = on ? kFramedCellOn : kFramedCellOff;
  for (int r = 0; r < rows.count; ++r) {
    const Piece& row = rows.items[static_cast<size_t>(r)];
    for (int c = 0; c < columns.count; ++c) {
      const Piece& column = columns.items[static_cast<size_t>(c)];
      FramedCell& placed = out.cells[static_cast<size_t>(out.count++)];
      placed.destination = {rect[0] + column.at, rect[1] + row.at, rect[0] + column.at + column.length,
                              rect[1] + row.at + row.length};
      placed.source = {cell.left + column.sourceAt, cell.top + row.sourceAt,
                         cell.left + column.sourceAt + column.sourceLength, cell.top + row.sourceAt + row.sourceLength};
    }
  }
  return out;
}

void DrawFramedLook(const ObRect& rect, bool on, uint32_t colour) {
  CGraphics& graphics = Graphics();
  Texture* sheet = graphics.interfaceSheets.textures[0];
  const FramedCells cut = CutFramedLook(rect, on);
  for (int i = 0; i < cut.count; ++i) {
    const FramedCell& cell = cut.cells[static_cast<size_t>(i)];
    graphics.DrawTexture(&cell.destination, sheet, &cell.source, 0, colour);
  }
}
