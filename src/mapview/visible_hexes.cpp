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
      const float shift = static_cast<float>(drawn - column) * static_cast<float>(hex_geometry::kColumnStep);
      visit({static_cast<uint32_t>(row * width + column), column, row, {own.x + shift, own.y}});
    }
  }
}
