/*
 * Keeps the map camera and the values derived from it in step. Zooming and centring change the
 * zoom or the view's top-left corner; ClampCamera then brings the corner back into the map,
 * derives the eye position and the visible rectangles, and publishes the view to the world. It
 * reads the box rectangle, the base distance and the map's pixel size, so those must be set
 * beforehand. SetZoom does not call it, so its callers have to. Pointer positions are taken back
 * to the map through the same camera values.
 */
#include "mapview/map_view.h"

#include <algorithm>
#include <cmath>

#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gui/gui_manager.h"
#include "mapview/graphics_map_canvas.h"
#include "mapview/map_passes.h"
#include "world/hex_position.h"
#include "world/world.h"
#include "world/world_instance.h"

using namespace hex_geometry;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr uint32_t kAutoPitchBit = 1u << 24;  // word 1, "bautomappitch:"

bool AutoPitch() { return (Options().flagWords[1] & kAutoPitchBit) != 0; }

// The pitch "bautomappitch:" gives a zoom: none above "zoomvalues:" [12], else rising to
// "mappitchmax:" at zoom 0.
float AutoPitchDegrees(float zoom) {
  const GameOptions& options = Options();
  const float limit = options.zoomValues[12];
  // Also keeps a zero limit out of the division below. With limit 2 and maximum pitch 40, zoom 0.5
  // gives (1 - 0.25) * 40 = 30 degrees.
  if (limit <= 0.0f || zoom > limit) return 0.0f;
  return (1.0f - zoom / limit) * options.mapPitchMax;
}

}  // namespace

CMapView::CMapView(CGuiManager& gui) : minimap(*this), gui_(gui) { mapBox.view = this; }

CMapView::~CMapView() = default;

CWorld& CMapView::TheWorld() const { return world != nullptr ? *world : World(); }
CGraphics& CMapView::TheGraphics() const { return graphics != nullptr ? *graphics : Graphics(); }
MapPasses& CMapView::Passes() const { return passes != nullptr ? *passes : ProgramMapPasses(); }

MapCanvas& CMapView::Canvas() {
  if (canvas != nullptr) return *canvas;
  // Built once, with the graphics in force at the first call; setting the graphics pointer
  // afterwards does not rebuild it.
  if (!ownCanvas_) ownCanvas_ = std::make_unique<GraphicsMapCanvas>(TheGraphics(), gui_);
  return *ownCanvas_;
}

float CMapView::ViewWidth() const { return static_cast<float>(boxRect[2] - boxRect[0]) * zoom; }
float CMapView::ViewHeight() const { return static_cast<float>(boxRect[3] - boxRect[1]) * zoom; }

void CMapView::ClampCamera() {
  const HexMap& map = TheWorld().map;
  const float vw = ViewWidth(), vh = ViewHeight();
  // The centre is taken from the unclamped corner, so each correction of the corner further down
  // must be applied to the centre as well.
  centreX = cameraX + vw * 0.5f;
  centreDepth = mapHeightPx - (cameraY + vh * 0.5f);
  pitchRadians = pitchDegrees * kDegreesToRadians;
  float k = 0.0f, e = 0.0f, m = 0.0f;
  if (pitchDegrees > 0.0f) {
    const float d = centreDepth;
    centreDepth = d * std::cos(pitchRadians);
    // k is how much the tilt stretches the covered area, and m is that stretch in map pixels
    // beyond the top edge. At 60 degrees the cosine is 0.5, so k = 1 and m is a full view height
    // plus half a row.
    k = 1.0f / std::cos(pitchRadians) - 1.0f;
    e = d * std::sin(pitchRadians);
    m = k * (vh + kHalfRow);
  }
  eyeHeight = baseDistance * zoom - e;

  float dx = 0.0f, dy = 0.0f;
  if (map.Wraps()) {
    // One map width is added or removed, so this brings back a camera at most one width outside.
    // On a map 3600 pixels wide, -10 becomes 3590.
    if (cameraX < 0.0f)
      dx = mapWidthPx;
    else if (cameraX > mapWidthPx)
      dx = -mapWidthPx;
  } else {
    const float upper = static_cast<float>(map.Width()) * kColumnStep - (vw + 6.0f) - kColumnStep;
    // Both tests read the uncorrected cameraX, since dx is applied only afterwards; when both
    // hold, the upper limit wins.
    if (cameraX < kColumnStep) dx = kColumnStep - cameraX;
    if (cameraX > upper) dx = upper - cameraX;
  }
  const float upper = static_cast<float>(map.Height()) * kRowStep - (vh + kHalfRow) - m - kHalfRow;
  if (cameraY < kRowStep) dy = kRowStep - cameraY;
  if (cameraY > upper) dy = upper - cameraY;
  cameraX += dx;
  centreX += dx;
  cameraY += dy;
  // Depth is measured up from the map's bottom edge, against map y, hence the opposite sign.
  centreDepth -= dy;

  const float e2 = k * (vw + 6.0f) * 0.5f;
  visibleLeft = cameraX - e2;
  visibleRight = cameraX + vw + 6.0f + e2;
  if (visibleLeft < 0.0f) {
    if (map.Wraps()) {
      // The rectangle and the camera move together by one width, so the picture stays the same but
      // no column is negative. On a map 3600 pixels wide, -50 to 950 becomes 3550 to 4550, and the
      // right edge may therefore pass the map's width.
      visibleLeft += mapWidthPx;
      visibleRight += mapWidthPx;
      cameraX += mapWidthPx;
      centreX += mapWidthPx;
    } else {
      visibleLeft = 0.0f;
      visibleRight = std::min(visibleRight, mapWidthPx);
    }
  }
  visibleTop = std::max(0.0f, cameraY - m);
  visibleBottom = cameraY + vh + kHalfRow;
  ComputeVisibleHexes();
  TheWorld().viewToSave.Set(View());
}

void CMapView::ComputeVisibleHexes() {
  const HexMap& map = TheWorld().map;
  const int width = static_cast<int>(map.Width()), height = static_cast<int>(map.Height());
  if (width == 0 || height == 0) {
    hexX0 = hexY0 = hexX1 = hexY1 = 0;  // no hex of an empty map is ever visible
    return;
  }
  // The start is widened by a band and half a row so that hexes only partly in view are included,
  // and held at 0 because the corner may lie outside the map. The + 1 on the last hex makes the
  // end exclusive.
  const HexCoord first = HexAtMapPoint(std::max(0.0f, visibleLeft - kBand), std::max(0.0f, visibleTop - kHalfRow));
  const HexCoord last = HexAtMapPoint(visibleRight, visibleBottom);
  int x0 = first.column, y0 = first.row, x1 = last.column + 1, y1 = last.row + 1;
  if (y0 > 0) --y0;
  // On a wrapping map x1 may stay past the width; columns beyond it stand for those at the map's
  // left edge.
  if (!map.Wraps()) x1 = std::min(x1, width);
  y1 = std::min(y1, height);
  // The packed halves are 16-bit; a map side is at most 32,767 and a wrapped x1 stays below twice it.
  hexX0 = static_cast<int16_t>(std::clamp(x0, 0, 0x7FFF));
  hexY0 = static_cast<int16_t>(std::clamp(y0, 0, 0x7FFF));
  hexX1 = static_cast<int16_t>(std::clamp(x1, 0, 0x7FFF));
  hexY1 = static_cast<int16_t>(std::clamp(y1, 0, 0x7FFF));
}

void CMapView::SetZoom(float value, bool setTarget) {
  zoom = std::max(std::min(value, maximumZoom), minimumZoom);
  if (setTarget) {
    zoomTarget = zoom;
    wheelImpulse = 0.0f;
  }
  if (AutoPitch()) pitchDegrees = AutoPitchDegrees(zoom);
}

void CMapView::UpdateMinimapRatios() {
  const HexMap& map = TheWorld().map;
  const uint32_t imageWidth = minimapTextures.ImageWidth(), imageHeight = minimapTextures.ImageHeight();
  const float widthPx = static_cast<float>(map.Width()) * kColumnStep;
  const float heightPx = static_cast<float>(map.Height()) * kRowStep;
  // Without an image the ratio is 0 instead of a division by zero. A map 3600 pixels wide on an
  // image 500 wide gives 7.2.
  minimapRatioX = imageWidth != 0 ? widthPx / static_cast<float>(imageWidth) : 0.0f;
  minimapRatioY = imageHeight != 0 ? heightPx / static_cast<float>(imageHeight) : 0.0f;
}

void CMapView::ResetZoomLimits() {
  const HexMap& map = TheWorld().map;
  mapWidthPx = static_cast<float>(map.Width()) * kColumnStep;
  mapHeightPx = static_cast<float>(map.Height()) * kRowStep;
  UpdateMinimapRatios();
  const float boxWidth = static_cast<float>(boxRect[2] - boxRect[0]);
  const float boxHeight = static_cast<float>(boxRect[3] - boxRect[1]);
  cameraX = (mapWidthPx - boxWidth) * 0.5f;
  cameraY = (mapHeightPx - boxHeight) * 0.5f;
  const GameOptions& options = Options();
  minimumZoom = options.zoomValues[0];
  maximumZoom = options.zoomValues[1];
  // The whole view fits on the map: a box or a map without area sets no limit.
  if (boxWidth > 0.0f && boxHeight > 0.0f) {
    // Zoom is map pixels per screen pixel, so a larger zoom shows more map and this caps how far
    // out the view goes. A 1000 by 800 box on a 3636 by 2444 map gives min(3.6, 3.0) = 3.0.
    const float fit = std::min((mapWidthPx - 36.0f) / boxWidth, (mapHeightPx - 44.0f) / boxHeight);
    if (fit > 0.0f) maximumZoom = std::min(maximumZoom, fit);
  }
  zoom = std::min(maximumZoom, std::max(1.0f, minimumZoom));
  ClampCamera();
  mapDirty = viewChanged = true;
}

void CMapView::CentreOnHex(uint32_t hex) {
  const MapPoint centre = HexCentre(HexColumn(hex), HexRow(hex));
  CentreOnMapPoint(centre.x, centre.y);
}

void CMapView::CentreOnMapPoint(float x, float y) {
  // The view's size depends on the zoom, so a new zoom must be stored before centring, as ShowView
  // does.
  cameraX = x - ViewWidth() * 0.5f;
  cameraY = y - ViewHeight() * 0.5f;
  ClampCamera();
  mapDirty = viewChanged = true;
}

SavedView CMapView::View() const { return {cameraX + ViewWidth() * 0.5f, cameraY + ViewHeight() * 0.5f, zoom}; }

void CMapView::ShowView(const SavedView& view) {
  if (!view.Present()) return;
  SetZoom(view.zoom, true);
  // Placed, not zoomed into: the frame must not move the camera to keep a point of the old zoom.
  lastZoom = zoom;
  CentreOnMapPoint(view.centreX, view.centreY);
}

bool CMapView::IsHexVisible(uint32_t hex) const {
  const int column = HexColumn(hex), row = HexRow(hex);
  if (hexX1 <= hexX0 || hexY1 <= hexY0) return false;  // nothing drawn (an empty map)
  if (row < hexY0 || row > hexY1) return false;
  if (column >= hexX0 && column <= hexX1) return true;
  // Handles a rectangle that runs past the wrap seam. On a map 100 columns wide with hexX0 = 95
  // and hexX1 = 110, column 3 is drawn as 103 and passes because 3 <= 110 - 100.
  return column < hexX0 && column <= hexX1 - static_cast<int>(TheWorld().map.Width());
}

MapPoint CMapView::ScreenToMapPoint(int x, int y) const {
  const std::optional<MapPoint> point =
      UnprojectToMap(CameraMatrix(), MapProjectionMatrix(boxRect[2] - boxRect[0], boxRect[3] - boxRect[1]), Viewport(),
                     x, y, mapHeightPx);
  // The centre also stands in when the line through the pointer does not meet the map plane in
  // front of the eye.
  return point.value_or(MapPoint{centreX, mapHeightPx - centreDepth});
}

uint32_t CMapView::HexAtScreenPoint(int x, int y) const {
  const HexMap& map = TheWorld().map;
  const MapPoint point = ScreenToMapPoint(x, y);
  return MapHexAtMapPoint(point.x, point.y, static_cast<int>(map.Width()), static_cast<int>(map.Height()), map.Wraps());
}
