/*
 * Forwards the map's drawing passes to free functions, handing them the view and, except for the
 * HUD, its canvas. The passes share one piece of state, occupiedHexes_: the empty-hex overlay pass
 * is given it first, then the occupied-hex pass uses it and empties it, so the two must run in
 * that order within a frame.
 */
#include "mapview/map_passes.h"

#include "mapview/imagery_background.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"

// The leading :: is needed here and below: without it the name would resolve to the member itself,
// which takes no canvas.
void WorldMapPasses::DrawVisibleHexes(CMapView& view) { ::DrawVisibleHexes(view, view.Canvas()); }
void WorldMapPasses::DrawImageryBackground(CMapView& view) { ::DrawImageryBackground(view, view.Canvas()); }
void WorldMapPasses::DrawDecorations(CMapView& view, float fade) { ::DrawDecorations(view, view.Canvas(), fade); }
void WorldMapPasses::DrawTerrainMeshes(CMapView& view) { ::DrawTerrainMeshes(view, view.Canvas()); }
void WorldMapPasses::DrawGridAndBorders(CMapView& view) { ::DrawGridAndBorders(view, view.Canvas()); }
void WorldMapPasses::DrawUnitRoutes(CMapView& view) { ::DrawUnitRoutes(view, view.Canvas()); }
void WorldMapPasses::DrawBandBox(CMapView& view) { ::DrawBandBox(view, view.Canvas()); }
void WorldMapPasses::DrawEmptyHexOverlays(CMapView& view) {
  ::DrawEmptyHexOverlays(view, view.Canvas(), occupiedHexes_);
}
void WorldMapPasses::DrawHexOverlays(CMapView& view) {
  ::DrawOccupiedHexOverlays(view, view.Canvas(), occupiedHexes_);
  // Nothing carries over into the next frame, while clear() keeps the vector's storage for reuse.
  occupiedHexes_.clear();
}
void WorldMapPasses::DrawSelectedHighlight(CMapView& view) { ::DrawSelectedHighlight(view, view.Canvas()); }
void WorldMapPasses::DrawUnits(CMapView& view) { ::DrawUnits(view, view.Canvas()); }
void WorldMapPasses::DrawEffects(CMapView& view) { ::DrawEffects(view, view.Canvas()); }
void WorldMapPasses::DrawPointerHighlight(CMapView& view) { ::DrawPointerHighlight(view, view.Canvas()); }
void WorldMapPasses::DrawHudOverlays(CMapView& view) { ::DrawHudOverlays(view); }

MapPasses& ProgramMapPasses() {
  static WorldMapPasses passes;
  return passes;
}
