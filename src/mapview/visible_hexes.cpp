/*
 * Turns the view's hex rectangle into cells to draw, and converts between packed hexes and cell
 * indices. WrapColumn picks the cell a column reads; the cell's centre is then shifted sideways to
 * where the view shows it. Nothing is kept between calls, and rows never wrap.
 */
#include "mapview/visible_hexes.h"

#include "mapview/map_view.h"
#include "world/world.h"

void ForEachVisibleHex(const CMapView& view, const std::function<void(const VisibleHex&)>& visit) {
  const HexMap& map = view.TheWorld().map;
  const int width = static_cast<int>(map.Width()), height = static_cast<int>(map.Height());
  if (width == 0 || height == 0) return;
  for (int row = view.hexY0; row < view.hexY1; ++row) {
    if (row < 0 || row >= height) continue;
    for (int drawn = view.hexX0; drawn < view.hexX1; ++drawn) {
      if (!map.Wraps() && (drawn < 0 || drawn >= width)) continue;
      const int column = WrapColumn(drawn, width);
      if (column == 0 && row == 0) continue;
      const MapPoint own = HexCentre(column, row);
      // On a wrapping map 100 columns wide, drawn column 103 reads cell column 3 and shifts it by
      // 100 column steps; inside the map the shift is 0.
      const float shift = static_cast<float>(drawn - column) * static_cast<float>(hex_geometry::kColumnStep);
      visit({static_cast<uint32_t>(row * width + column), column, row, {own.x + shift, own.y}});
    }
  }
}

bool VisibleHexOf(const CMapView& view, uint32_t hex, VisibleHex& out) {
  if (hex == 0) return false;
  const HexMap& map = view.TheWorld().map;
  const int width = static_cast<int>(map.Width()), height = static_cast<int>(map.Height());
  // The signed casts make a low half of 0xFFFF column -1, which a wrapping map reduces to its last
  // column.
  const int column = static_cast<int16_t>(hex & 0xFFFF), row = static_cast<int16_t>(hex >> 16);
  if (width == 0 || row < 0 || row >= height) return false;
  if (!map.Wraps() && (column < 0 || column >= width)) return false;
  const int reduced = WrapColumn(column, width);
  const MapPoint own = HexCentre(reduced, row);
  const float shift = reduced < view.hexX0 ? view.mapWidthPx : 0.0f;
  out = {static_cast<uint32_t>(row * width + reduced), reduced, row, {own.x + shift, own.y}};
  return true;
}

// With a width of 100, cell 205 gives column 5, row 2, packed as 0x00020005. Cell 0 packs to 0 as
// well, the same answer as an index off the map.
uint32_t PackedHexOfCell(const CMapView& view, uint32_t cellIndex) {
  const HexMap& map = view.TheWorld().map;
  if (map.Width() == 0 || cellIndex >= map.CellCount()) return 0;
  const uint32_t column = cellIndex % map.Width(), row = cellIndex / map.Width();
  return column | row << 16;
}
