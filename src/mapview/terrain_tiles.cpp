// The background of a map without world imagery: each hex's terrain tile from the terrain atlas,
// the cell that its terrain type names.
#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gfx/texture_list.h"
#include "mapview/far_terrain.h"
#include "mapview/hex_sprites.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "world/world.h"

namespace {

// A hex without a cell, or whose terrain index lies past the loaded types, is left undrawn; the
// index comes from map data and must be checked before it is used.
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

// Opens no canvas layer of its own, unlike DrawVisibleHexes, and draws nothing when VisibleHexOf
// finds no place for the hex.
void DrawTerrainTile(const CMapView& view, MapCanvas& canvas, uint32_t hex) {
  VisibleHex place;
  if (VisibleHexOf(view, hex, place)) DrawTileAt(view, canvas, place);
}

void DrawVisibleHexes(CMapView& view, MapCanvas& canvas) {
  canvas.WantTerrainSheet();
  if (view.zoom >= kFarTerrainZoom) {
    // Far out, the whole map's terrain as one picture (and its copies across the wrap seam).
    const CWorld& world = view.TheWorld();
    const RenderDevice* device = view.TheGraphics().Device();
    const uint32_t maxSide = device != nullptr ? device->Caps().maxTextureSide : 0;
    // Without a picture from Prepare, control falls through to the tile-by-tile drawing below, so
    // the far zoom still shows terrain.
    if (Texture* picture = view.frameResources.farTerrain.Prepare(world, Textures(), maxSide)) {
      const float width = FarTerrain::kTexelWidth * FarTerrain::TexelWidth(world.map.Width());
      const float height = FarTerrain::kTexelHeight * FarTerrain::TexelHeight(world.map.Height());
      // Scene y grows upwards while map rows count downwards, so the picture's lower edge is the
      // map height less its top offset and its own height.
      const float bottom = view.mapHeightPx - (FarTerrain::kTop + height);
      // The copies one map width to either side are drawn only on a wrapping map; the unshifted
      // one is drawn on each map.
      for (const float shift : {-view.mapWidthPx, 0.0f, view.mapWidthPx})
        if (shift == 0.0f || world.map.Wraps())
          canvas.Picture(picture, FarTerrain::kLeft + shift, bottom, width, height);
      return;
    }
  }
  canvas.BeginLayer(MapLayer::kTerrain, MapSheet::kTerrain);
  ForEachVisibleHex(view, [&](const VisibleHex& hex) { DrawTileAt(view, canvas, hex); });
  canvas.EndLayer();
}
