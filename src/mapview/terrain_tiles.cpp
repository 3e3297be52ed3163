// The background of a map without world imagery: each hex's terrain tile from the terrain atlas,
// the cell that its terrain type names.
#include "data/game_options.h"
#include "mapview/hex_sprites.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "world/world.h"

namespace {

void DrawTileAt(const CMapView& view, MapCanvas& canvas, const VisibleHex& hex) {
  const CWorld& world = view.TheWorld();
  const HexCell* cell = world.map.Cell(hex.cellIndex);
  if (cell == nullptr) return;
  const size_t terrain = cell->TerrainIndex();
  if (terrain >= world.terrainTypes.size()) return;
  const TerrainType& type = world.terrainTypes[terrain];
  const platform::Rect source{type.atlasLeft, type.atlasTop, type.atlasRight, type.atlasBottom};
  canvas.Sprite(HexSpriteAt(view, hex, MapSheet::kTerrain, source, 0xFFFFFFFFu));
}

}  // namespace

void DrawTerrainTile(const CMapView& view, MapCanvas& canvas, uint32_t hex) {
  VisibleHex place;
  if (VisibleHexOf(view, hex, place)) DrawTileAt(view, canvas, place);
}

void DrawVisibleHexes(const CMapView& view, MapCanvas& canvas) {
  canvas.WantTerrainSheet();
  ForEachVisibleHex(view, [&](const VisibleHex& hex) { DrawTileAt(view, canvas, hex); });
}
