// The route pass: the selected units' routes gathered while the simulation is between ticks, the
// pieces of the visible hexes and the lines drawn every frame.
#include <cmath>
#include <mutex>

#include "gui/gui_manager.h"
#include "mapview/hex_sprites.h"
#include "mapview/map_canvas.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "screens/game_interface.h"
#include "world/world.h"

namespace {

constexpr float kLineHalfWidth = 1.5f;

// A line from p to q (map pixels, y downwards) as a band 3 map pixels wide. On a wrapping map the
// ends are brought onto one copy of the map, the one the camera looks at.
void DrawLine(const CMapView& view, MapCanvas& canvas, MapPoint p, MapPoint q, uint32_t colour) {
  if (view.TheWorld().map.Wraps()) {
    const float w = view.mapWidthPx;
    if (q.x - p.x > w / 2)
      p.x += w;
    else if (q.x - p.x < -w / 2)
      q.x += w;
    const float camera = view.cameraX;
    float shift = 0.0f;
    if (q.x - camera > w / 2)
      shift = -w;
    else if (q.x - camera < -w / 2)
      shift = w;
    if (q.x < camera && p.x < w && p.x < q.x) shift += w;
    p.x += shift;
    q.x += shift;
  }
  p.y = view.mapHeightPx - p.y;
  q.y = view.mapHeightPx - q.y;
  const float dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
  if (length == 0.0f) return;
  const float nx = -dy / length * kLineHalfWidth, ny = dx / length * kLineHalfWidth;
  canvas.Quad({{p.x + nx, q.x + nx, q.x - nx, p.x - nx}, {p.y + ny, q.y + ny, q.y - ny, p.y - ny}, colour});
}

// The route being laid out, walked again every frame so that its last hex follows the pointer.
void DrawPendingWaypoints(CMapView& view, MapCanvas& canvas) {
  PendingWaypoints& route = view.pendingWaypoints;
  view.pendingPieces.clear();
  WalkPendingWaypoints(view.TheWorld().map, route, GameInterface().hoveredHex, PendingRouteColour(route.orderMode),
                       &view.pendingPieces);
  for (const RoutePiece& piece : view.pendingPieces) {
    VisibleHex place;
    if (!view.IsHexVisible(piece.hex) || !VisibleHexOf(view, piece.hex, place)) continue;
    canvas.Sprite(HexSpriteAt(view, place, MapSheet::kHexes, RoutePieceCell(route.routeStyle, piece.entry, piece.exit),
                              piece.colour));
  }
}

}  // namespace

void DrawUnitRoutes(CMapView& view, MapCanvas& canvas) {
  if (view.Gui().mode != CGuiManager::kModeGame) return;
  if (view.Gui().pointerModes.waypointEditing != 0) DrawPendingWaypoints(view, canvas);
  CWorld& world = view.TheWorld();
  std::unique_lock<std::recursive_mutex> between = world.TryLock(WorldLock::kSimulation);
  if (between.owns_lock()) GatherSelectionRoutes(world, GameInterface().unitSelection.Selection(), view.routePicture);
  if (between.owns_lock()) between.unlock();
  const UnitRoutePicture& picture = view.routePicture;
  for (const RoutePiece& piece : picture.pieces) {
    VisibleHex place;
    if (!view.IsHexVisible(piece.hex) || !VisibleHexOf(view, piece.hex, place)) continue;
    canvas.Sprite(HexSpriteAt(view, place, MapSheet::kHexes, RoutePieceCell(kPathRouteStyle, piece.entry, piece.exit),
                              piece.colour));
  }
  for (const RouteLine& line : picture.lines) DrawLine(view, canvas, line.from, line.to, line.colour);
}
