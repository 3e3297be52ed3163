/*
 * Packs the glyphs of 256 possible byte codes' worth of cells into one texture and records where
 * each lies. MakeCell renders every code once, then Place is run on ever wider images until the
 * rows fit. Only then is the canvas created and each cell drawn at its final position, so Place
 * must have succeeded at the chosen width before any drawing. The table is indexed by character
 * code throughout, and codes without a glyph take no room.
 */
#include "glyph_atlas.h"

#include <algorithm>
#include <optional>

#include "platform/text_encoding.h"

namespace {

// Clear pixels are white as well, so only alpha varies and smoothing at a glyph's edge brings in
// no dark colour.
constexpr uint32_t kTransparentWhite = 0x00FFFFFF;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr int32_t kCellSpacing = 1;
constexpr uint32_t kSmallestSide = 128;
constexpr uint32_t kLargestSide = 2048;

enum class CellKind { kEmpty, kGlyph, kUpArrow, kDownArrow };

// An empty cell keeps width 0 and position (0, 0), as Place passes over it.
struct Cell {
  CellKind kind = CellKind::kEmpty;
  int32_t width = 0;
  GlyphImage glyph;
  int32_t x = 0;
  int32_t y = 0;
};

bool IsControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character <= 0x9F); }

// Two thirds of the line height rounded up, but at least 5: a line of 16 gives 11, a line of 6
// gives 5.
int32_t ArrowWidth(int32_t lineHeight) { return std::max(5, (lineHeight * 2 + 2) / 3); }

Cell MakeCell(const FreeTypeFace& face, int code, int32_t lineHeight) {
  Cell cell;
  // The arrows are picked out before the control test, which would otherwise leave code 127 empty.
  if (code == kUpArrowCode || code == kDownArrowCode) {
    cell.kind = code == kUpArrowCode ? CellKind::kUpArrow : CellKind::kDownArrow;
    cell.width = ArrowWidth(lineHeight);
    return cell;
  }
  const char32_t character = platform::Cp1252ToCodePoint(static_cast<unsigned char>(code));
  // The width is set only past this test, so a rejected code stays empty even if its glyph was
  // rendered.
  if (IsControl(character) || !face.Render(character, cell.glyph) || cell.glyph.advance <= 0) return cell;
  cell.kind = CellKind::kGlyph;
  cell.width = cell.glyph.advance;
  return cell;
}

// Places the cells in code order, row by row, within `width`; the height used, or nothing when a
// cell is wider than the image.
std::optional<int32_t> Place(std::array<Cell, kGlyphCount>& cells, int32_t width, int32_t lineHeight) {
  int32_t x = kCellSpacing;
  int32_t y = kCellSpacing;
  for (Cell& cell : cells) {
    if (cell.kind == CellKind::kEmpty) continue;
    // Such a cell would not fit even alone on a row, so wrapping cannot help.
    if (cell.width + 2 * kCellSpacing > width) return std::nullopt;
    // At width 128 and line height 16, two cells 60 wide go to x 1 and 62, leaving x at 123. A
    // third, 10 wide, would need 134, so it starts a new row at y 18.
    if (x + cell.width + kCellSpacing > width) {
      x = kCellSpacing;
      y += lineHeight + kCellSpacing;
    }
    cell.x = x;
    cell.y = y;
    x += cell.width + kCellSpacing;
  }
  // Counts the last row and the space below it: a single row of height 16 uses 18.
  return y + lineHeight + kCellSpacing;
}

// 18 gives 32, while an exact power such as 128 stays as it is.
uint32_t PowerOfTwoAtLeast(int32_t value) {
  uint32_t side = 1;
  while (side < static_cast<uint32_t>(value)) side <<= 1;
  return side;
}

// The glyph's coverage inside its cell, its pen on the cell's left edge and the baseline an
// ascender below the cell's top; what falls outside the cell is cut off.
void DrawGlyph(ArgbCanvas& image, const Cell& cell, int32_t ascender, int32_t lineHeight) {
  const GlyphImage& glyph = cell.glyph;
  for (int32_t row = 0; row < glyph.height; ++row) {
    const int32_t cellY = ascender - glyph.top + row;
    if (cellY < 0 || cellY >= lineHeight) continue;
    for (int32_t column = 0; column < glyph.width; ++column) {
      const int32_t cellX = glyph.left + column;
      if (cellX < 0 || cellX >= cell.width) continue;
      const uint32_t coverage = glyph.coverage[static_cast<size_t>(row * glyph.width + column)];
      if (coverage != 0) image.Set(cell.x + cellX, cell.y + cellY, (coverage << 24) | 0xFFFFFF);
    }
  }
}

// A triangle as wide as the cell less a pixel on each side, centred on the middle of the ascender.
void DrawArrow(ArgbCanvas& image, const Cell& cell, int32_t ascender) {
  // A cell 11 wide gives a half width of 4.5 and a rise of 2.7.
  const double half = (cell.width - 2) / 2.0;
  const double rise = half * 0.6;
  const double centreX = cell.x + cell.width / 2.0;
  const double centreY = cell.y + ascender * 0.55;
  // Y grows downwards, so a negative tip puts the up arrow's point above the centre and its base
  // below.
  const double tip = cell.kind == CellKind::kUpArrow ? -rise : rise;
  const CanvasPoint corners[] = {
      {centreX - half, centreY - tip}, {centreX + half, centreY - tip}, {centreX, centreY + tip}};
  image.FillPolygon(corners, kOpaqueWhite);
}

}  // namespace

std::optional<GlyphAtlas> BuildGlyphAtlas(const FreeTypeFace& face) {
  GlyphAtlas atlas;
  atlas.lineHeight = face.Ascender() + face.Descender();
  std::array<Cell, kGlyphCount> cells;
  for (int code = 0; code < kGlyphCount; ++code) cells[static_cast<size_t>(code)] = MakeCell(face, code, atlas.lineHeight);

  uint32_t width = kSmallestSide;
  std::optional<int32_t> usedHeight = Place(cells, static_cast<int32_t>(width), atlas.lineHeight);
  // Doubles the width until the rows need no more height than that. If 128 needs 300 rows and 256
  // needs 150, the loop stops at 256 and the height becomes 256. Each Place call overwrites the
  // positions of the one before, so the last call's positions match the final width.
  while (width < kLargestSide && (!usedHeight || *usedHeight > static_cast<int32_t>(width))) {
    width <<= 1;
    usedHeight = Place(cells, static_cast<int32_t>(width), atlas.lineHeight);
  }
  // At the largest width the loop stops even if the cells do not fit, so the result is tested
  // again here.
  if (!usedHeight || *usedHeight > static_cast<int32_t>(kLargestSide)) return std::nullopt;
  const uint32_t height = PowerOfTwoAtLeast(*usedHeight);
  atlas.image = ArgbCanvas(width, height, kTransparentWhite);

  for (size_t code = 0; code < cells.size(); ++code) {
    const Cell& cell = cells[code];
    atlas.rects[code] = GlyphRect{{static_cast<float>(cell.x), static_cast<float>(cell.y),
                                   static_cast<float>(cell.width), static_cast<float>(atlas.lineHeight)}};
    if (cell.kind == CellKind::kGlyph) DrawGlyph(atlas.image, cell, face.Ascender(), atlas.lineHeight);
    if (cell.kind == CellKind::kUpArrow || cell.kind == CellKind::kDownArrow) DrawArrow(atlas.image, cell, face.Ascender());
  }
  return atlas;
}
