// Two overlays the options switch: a frame on every hex (the grid) and the region borders, coloured
// outlines on the sides where the owner changes. Both fade out as the map zooms out.
#include <algorithm>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "mapview/border_pieces.h"
#include "mapview/hex_sight_grid.h"
#include "mapview/hex_sprites.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "mapview/owner_colours.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr uint32_t kShowGrid = 1u << 5;  // word 1: "ovshowgrid:", "ovshowborders:", "ovshowgridnolos:"
constexpr uint32_t kShowBorders = 1u << 6;
constexpr uint32_t kGridWithoutSight = 1u << 26;
constexpr int kGridColour = 18;  // "optioncolors:"

// The grid shows on a hex the local player sees (or whose owner shares its sighting) under fog of
// war, unless "ovshowgridnolos:" is on.
bool GridShows(const CWorld& world, const HexCell& cell, uint32_t cellIndex, bool everywhere) {
  if (everywhere || (world.sessionSettings.optionFlags & session_options::kFogOfWar) == 0 ||
      world.fogOfWarHexes.size() <= cellIndex)
    return true;
  if (LoadHexSight(world, cellIndex) != 0) return true;
  return world.localRegion != nullptr && world.localRegion->confirmed.sharingSet30.LoadShared().Has(cell.LoadOwner());
}

void BorderAt(const CMapView& view, MapCanvas& canvas, const VisibleHex& place, uint32_t colour) {
  if (AlphaOf(colour) == 0) return;
  const HexMap& map = view.TheWorld().map;
  const HexCell& cell = *map.Cell(place.cellIndex);
  const uint8_t owner = cell.LoadOwner();
  const bool editor = view.Gui().mode == CGuiManager::kModeMapEditor;
  const uint32_t own = static_cast<uint32_t>(place.column) | static_cast<uint32_t>(place.row) << 16;
  uint32_t sides = 0;
  for (int d = 0; d < 6; ++d) {
    // Off the map (or off hex 0, which no packed position names) the neighbour is no hex, whose
    // owner is none.
    const uint32_t next = own == 0 ? 0 : map.Neighbour(own, d);
    const std::optional<uint32_t> index = map.CellIndexOf(next);
    const HexCell* other = index ? map.Cell(*index) : nullptr;
    const uint8_t otherOwner = other ? other->LoadOwner() : 0;
    const bool differs =
        otherOwner != owner || (editor && other != nullptr && other->LoadOccupancy() != cell.LoadOccupancy());
    if (differs) sides |= 1u << d;
  }
  if (sides == 0) return;
  const BorderPiece piece = BorderPieceForMask(sides);
  HexSprite sprite =
      HexSpriteAt(view, place, MapSheet::kHexes, hex_cells::BorderPiece(piece.piece), colour, kBorderSpriteSize);
  sprite.flipH = piece.flipH;
  sprite.flipV = piece.flipV;
  canvas.Sprite(sprite);
}

}  // namespace

void DrawHexBorder(const CMapView& view, MapCanvas& canvas, uint32_t hex, uint32_t colour) {
  VisibleHex place;
  if (VisibleHexOf(view, hex, place)) BorderAt(view, canvas, place, colour);
}

void DrawGridAndBorders(const CMapView& view, MapCanvas& canvas) {
  const GameOptions& options = Options();
  const uint32_t overlays = options.flagWords[1];
  const bool grid = (overlays & kShowGrid) != 0, borders = (overlays & kShowBorders) != 0;
  const auto& zv = options.zoomValues;
  const float zoom = view.zoom;
  if ((!grid && !borders) || zoom > std::max(zv[2], zv[4])) return;

  uint32_t gridColour = options.optionColors[kGridColour];
  const int gridAlpha = FadeAlpha(zoom, zv[3], zv[2], AlphaOf(gridColour));
  const int borderAlpha = FadeAlpha(zoom, zv[5], zv[4], 255);
  // The grid also fades with the highlights.
  int gridSpriteAlpha = gridAlpha > 0 && zoom <= zv[10] ? FadeAlpha(zoom, zv[11], zv[10], gridAlpha) : -1;
  if (gridSpriteAlpha < 4) gridSpriteAlpha = -1;
  gridColour = WithAlpha(gridColour, std::max(gridSpriteAlpha, 0));
  const bool gridEverywhere = (overlays & kGridWithoutSight) != 0;

  const CWorld& world = view.TheWorld();
  canvas.BeginLayer(MapLayer::kGridAndBorders, MapSheet::kHexes);
  ForEachVisibleHex(view, [&](const VisibleHex& hex) {
    const HexCell& cell = *world.map.Cell(hex.cellIndex);
    if (grid && zoom < zv[2] && gridSpriteAlpha > 0 && GridShows(world, cell, hex.cellIndex, gridEverywhere))
      canvas.Sprite(HexSpriteAt(view, hex, MapSheet::kHexes, hex_cells::kGrid, gridColour));
    if (borders && zoom < zv[4] && borderAlpha > 0)
      BorderAt(view, canvas, hex, WithAlpha(OwnerColour(world, cell.LoadOwner()), borderAlpha));
  });
  canvas.EndLayer();
}
