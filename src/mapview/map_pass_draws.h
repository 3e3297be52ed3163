#pragma once
// The map frame's drawing passes over the world, each a function of the view that hands its sprites
// and meshes to a canvas. They read the world and never change it.
#include <cstdint>
#include <span>
#include <vector>

#include "mapview/visible_hexes.h"

class CMapView;
class MapCanvas;

// Terrain tiles (terrain_tiles.cpp): one hex's tile; one tile per visible hex, or from zoom
// kFarTerrainZoom on the whole map's terrain picture (far_terrain.h), which the view keeps.
void DrawTerrainTile(const CMapView& view, MapCanvas& canvas, uint32_t hex);
void DrawVisibleHexes(CMapView& view, MapCanvas& canvas);

// The flat terrain decorations and the road and rail pieces of the visible hexes, their decals
// alpha times `fade` (decoration_pass.cpp, terrain_decorations.h).
void DrawDecorations(CMapView& view, MapCanvas& canvas, float fade);
// The 3-D terrain meshes of the visible hexes' decoration variants, faded as the decals.
void DrawTerrainMeshes(CMapView& view, MapCanvas& canvas);

// The grid and the region borders (grid_and_borders.cpp); one hex's border pieces in a colour.
void DrawGridAndBorders(const CMapView& view, MapCanvas& canvas);
void DrawHexBorder(const CMapView& view, MapCanvas& canvas, uint32_t hex, uint32_t colour);

// The hex overlays of the player's overlay settings (hex_overlays.cpp), in two parts: those of the
// visible hexes without units, and the hexes with units left into `occupied` (as the chains stood
// then: both parts of a frame draw every hex once); then those of the `occupied` hexes.
void DrawEmptyHexOverlays(const CMapView& view, MapCanvas& canvas, std::vector<VisibleHex>& occupied);
void DrawOccupiedHexOverlays(const CMapView& view, MapCanvas& canvas, std::span<const VisibleHex> occupied);

// The selected hex's highlight and the pointer's (hex_highlights.cpp).
void DrawSelectedHighlight(const CMapView& view, MapCanvas& canvas);
void DrawPointerHighlight(const CMapView& view, MapCanvas& canvas);

// The selected units' routes (unit_route_pass.cpp, unit_routes.h) and the band box (band_box.cpp).
void DrawUnitRoutes(CMapView& view, MapCanvas& canvas);
void DrawBandBox(const CMapView& view, MapCanvas& canvas);

// Capital stars and unit meshes (unit_meshes.cpp).
void DrawUnits(const CMapView& view, MapCanvas& canvas);

// The queued map effects aged to the frame's time, and those in view drawn (map_effects.cpp).
void DrawEffects(CMapView& view, MapCanvas& canvas);

// The unit bars over the visible stacks (hud_overlays.cpp, hud_screens.h).
void DrawHudOverlays(CMapView& view);

// The pointer highlight's colour: green or red by a placement check in placement mode, else none
// without a targeting mode, red where the pending order has no target (targeting mode 7), white
// otherwise; 0 for none.
uint32_t PointerHighlightColour(const CMapView& view);
