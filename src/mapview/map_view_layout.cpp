// The map view's layout: the map box it owns, the box rectangle and matrices, the overlay objects
// over the map, and what a map load and a drawn minimap host ask of it.
#include <algorithm>
#include <cmath>

#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gfx/texture_list.h"
#include "gui/gui_manager.h"
#include "mapview/map_view.h"
#include "mapview/minimap_picture.h"

void CMapView::Activate() {
  // The object receives the address of a member of this view, so it must not use it after the view
  // is gone.
  if (Cobjects* box = gui_.mapBoxObject) box->owner.hap = &mapBox;
  mapDirty = viewChanged = true;
}

// The order matters: the box rectangle gives the base distance and the zoom limits, ClampCamera
// needs all of these, and UpdateViewRect needs the visible rectangle ClampCamera leaves. In the
// menu nothing is changed.
void CMapView::CreateMeshes() {
  if (gui_.mode == CGuiManager::kModeMenu) return;
  if (const Cobjects* box = gui_.mapBoxObject) boxRect = box->GetScreenRect();
  fieldOfView = kMapFieldOfView;
  const int boxWidth = boxRect[2] - boxRect[0], boxHeight = boxRect[3] - boxRect[1];
  // A box 1600 pixels wide gives 800 / tan(pi / 8) + 30, about 1961, which is the eye height at
  // zoom 1 without pitch.
  baseDistance = static_cast<float>(boxWidth) * 0.5f / std::tan(fieldOfView * 0.5f) + 30.0f;

  const GameOptions& options = Options();
  minimumZoom = options.zoomValues[0];
  maximumZoom = options.zoomValues[1];
  if (boxWidth > 0 && boxHeight > 0) {
    const float fit = std::min((mapWidthPx - 36.0f) / static_cast<float>(boxWidth),
                               (mapHeightPx - 44.0f) / static_cast<float>(boxHeight));
    if (fit > 0.0f) maximumZoom = std::min(maximumZoom, fit);
  }
  // Unlike ResetZoomLimits, this keeps the current zoom as far as the new limits allow, so a new
  // layout does not reset the player's view.
  zoom = std::min(maximumZoom, std::max(zoom, minimumZoom));
  ClampCamera();
  UpdateViewRect();
  mapDirty = viewChanged = true;

  viewMatrix = glm::mat4(1.0f);
  projectionMatrix = MapProjectionMatrix(boxWidth, boxHeight);
  // The matrices are stored even when there is no device to receive them.
  if (RenderDevice* device = TheGraphics().Device()) {
    device->SetTransform(TransformState::kView, viewMatrix);
    device->SetTransform(TransformState::kProjection, projectionMatrix);
  }
  if (gui_.currentRoot != nullptr) gui_.currentRoot->Invalidate();
}

void CMapView::Relayout() {
  const int width = gui_.ScreenWidth(), height = gui_.ScreenHeight();
  if (Cobjects* full = gui_.layerBoxes[0]) full->rect = {0, 0, width, height};
  if (Cobjects* top = gui_.layerBoxes[1]; top != nullptr && top->FirstChild() != nullptr) {
    const ObRect& child = top->FirstChild()->rect;
    const int childWidth = child[2] - child[0], childHeight = child[3] - child[1];
    // Centres the box across the screen at its child's size: a child 800 wide on a screen of 1920
    // spans 560 to 1360.
    const int left = (width - childWidth) / 2;
    top->rect = {left, 0, left + childWidth, childHeight};
  }
  CreateMeshes();
}

void CMapView::RefreshMinimapPicture() {
  // Counted before the cells are read: a change made while they are drawn draws them again.
  minimapOwnerChanges = TheWorld().map.OwnerChanges();
  minimapDrawnTick = gui_.frameTick;
  DeviceTexturePtr overview = LoadImageryOverview(TheWorld());
  // Noted before the next statement moves the overview away.
  minimapShowsImagery = overview != nullptr;
  minimapTextures.SetImage(overview ? std::move(overview) : DrawMapOverview(TheWorld()), Textures());
  BuildMinimapTextures();
  UpdateMinimapRatios();
}

void CMapView::RedrawMinimapOnOwnerChanges() {
  const uint32_t changes = TheWorld().map.OwnerChanges();
  if (changes == minimapOwnerChanges || minimapShowsImagery) return;
  // Returning before the count is stored leaves the change pending, so a later call still redraws
  // once the period has passed.
  if (gui_.frameTick - minimapDrawnTick < kMinimapRedrawPeriodMs) return;
  minimapOwnerChanges = changes;
  minimapDrawnTick = gui_.frameTick;
  minimapTextures.SetImage(DrawMapOverview(TheWorld()), Textures());
  BuildMinimapTextures();
}

void CMapView::OnMapLoaded() {
  // The picture comes first because ResetZoomLimits works out the minimap ratios from its size,
  // and the limits must be set before SetZoom clamps to them. SetZoom leaves the visible
  // rectangles stale, hence the closing ClampCamera.
  RefreshMinimapPicture();
  ResetZoomLimits();
  AttachMinimap(nullptr);
  SetZoom(1.0f, true);
  ClampCamera();
}

void CMapView::OnScreenShown() {
  if (!viewChanged) return;
  if (Cobjects* picture = MinimapPicture()) {
    picture->Invalidate();
    // A picture without a parent is not on any host, so there is no view rectangle to place.
    if (picture->parent != nullptr) UpdateViewRect();
  }
  viewChanged = false;
}
