#pragma once
// The drawing passes of the map frame, one seam each, called by CMapView::DrawFrame in this order:
// the background (terrain tiles, or the world imagery), the flat decorations and roads, then the
// overlay passes (grid and borders, the overlays of hexes without units, unit routes, the overlays of
// hexes with units, the selected hex, the band box), the
// 3-D terrain meshes, the units, the effects, the pointer highlight, and last the HUD screens over
// the hexes. Each pass comes with its own feature and fills its seam here; until then a seam draws
// nothing. Tests put a recording subclass in the view's place to read the order.
#include <vector>

#include "mapview/visible_hexes.h"

class CMapView;

class MapPasses {
 public:
  virtual ~MapPasses() = default;

  // Background: one terrain tile per visible hex (without world imagery), or the imagery.
  virtual void DrawVisibleHexes(CMapView&) {}
  virtual void DrawImageryBackground(CMapView&) {}
  // Flat terrain decorations, roads and rail, in two sweeps, faded by `fade` (with imagery only).
  virtual void DrawDecorations(CMapView&, float /*fade*/) {}
  // The overlay passes, between the 2-D states and End2D.
  virtual void DrawGridAndBorders(CMapView&) {}
  // The hex overlays: of the hexes without units (into the map's kept picture), then of the others.
  virtual void DrawEmptyHexOverlays(CMapView&) {}
  virtual void DrawUnitRoutes(CMapView&) {}
  virtual void DrawHexOverlays(CMapView&) {}
  virtual void DrawSelectedHighlight(CMapView&) {}
  virtual void DrawBandBox(CMapView&) {}
  // 3-D terrain meshes (imagery, pitched, close enough, not switched off).
  virtual void DrawTerrainMeshes(CMapView&) {}
  virtual void DrawUnits(CMapView&) {}
  virtual void DrawEffects(CMapView&) {}
  virtual void DrawPointerHighlight(CMapView&) {}
  // The HUD overlay screens over every visible hex.
  virtual void DrawHudOverlays(CMapView&) {}
};

// The passes that draw the world (map_pass_draws.h, imagery_background.h) on the view's canvas.
class WorldMapPasses : public MapPasses {
 public:
  void DrawVisibleHexes(CMapView& view) override;
  void DrawImageryBackground(CMapView& view) override;
  void DrawDecorations(CMapView& view, float fade) override;
  void DrawTerrainMeshes(CMapView& view) override;
  void DrawGridAndBorders(CMapView& view) override;
  void DrawEmptyHexOverlays(CMapView& view) override;
  void DrawUnitRoutes(CMapView& view) override;
  void DrawHexOverlays(CMapView& view) override;
  void DrawSelectedHighlight(CMapView& view) override;
  void DrawBandBox(CMapView& view) override;
  void DrawUnits(CMapView& view) override;
  void DrawEffects(CMapView& view) override;
  void DrawPointerHighlight(CMapView& view) override;
  void DrawHudOverlays(CMapView& view) override;

 private:
  std::vector<VisibleHex> occupiedHexes_;  // the frame's hexes with units, from the first overlay part
};

// The program's passes.
MapPasses& ProgramMapPasses();
