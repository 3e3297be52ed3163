// The minimap: its two holder objects, the letterbox of the picture in its host, the view
// rectangle, and the input of the picture and the rectangle.
#include "mapview/minimap.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "gfx/texture_list.h"
#include "gui/gui_manager.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_box.h"
#include "gui/platform_object.h"
#include "mapview/map_view.h"
#include "world/world.h"

using namespace hex_geometry;

namespace {

constexpr uint32_t kHolderFlags = 0x200040;
constexpr int32_t kPictureStyle = 28;
constexpr int32_t kViewRectStyle = 29;  // the content's frame without fill

int Width(const ObRect& rect) { return rect[2] - rect[0]; }
int Height(const ObRect& rect) { return rect[3] - rect[1]; }

// The picture inside a host of hw x hh, keeping the map's aspect: as wide as the host and centred
// vertically for a wider map, as high and centred horizontally for a narrower one.
ObRect Letterbox(int hw, int hh, float mapWidthPx, float mapHeightPx) {
  // An empty host or map leaves no aspect to divide by, so the result is the whole host with
  // negative sizes raised to 0.
  if (hw <= 0 || hh <= 0 || mapWidthPx <= 0.0f || mapHeightPx <= 0.0f) return {0, 0, std::max(hw, 0), std::max(hh, 0)};
  const float mapAspect = mapWidthPx / mapHeightPx;
  const float hostAspect = static_cast<float>(hw) / static_cast<float>(hh);
  // Above 1 when the map is wider in shape than the host, below 1 when it is narrower. A square
  // map in a 200 by 100 host gives 1 / 2 = 0.5: width 100, left 50, so {50, 0, 150, 100}.
  const float f = mapAspect / hostAspect;
  if (hostAspect > mapAspect) {
    const int width = static_cast<int>(std::lround(static_cast<float>(hw) * f));
    const int left = (hw - width) / 2;
    return {left, 0, left + width, hh};
  }
  if (mapAspect > hostAspect) {
    // Dividing by f shrinks the height, since f is above 1 here: a 2:1 map in a 200 by 200 host
    // gives f = 2, height 100 and top 50, so {0, 50, 200, 150}.
    const int height = static_cast<int>(std::lround(static_cast<float>(hh) / f));
    const int top = (hh - height) / 2;
    return {0, top, hw, top + height};
  }
  return {0, 0, hw, hh};
}

bool IsPress(int message) {
  using namespace gui_message;
  return message == kLeftDown || message == kLeftDoubleClick || message == kRightDown || message == kRightDoubleClick ||
         message == kMiddleDown || message == kMiddleDoubleClick;
}

bool IsRelease(int message) {
  using namespace gui_message;
  return message == kLeftUp || message == kRightUp || message == kMiddleUp;
}

// The pointer position goes on unchanged, still over the minimap and not over the map box; without
// a map box the wheel is dropped.
void PassWheelToMapBox(CMapView& view, uint32_t wparam, int x, int y) {
  if (Cobjects* box = view.Gui().mapBoxObject) box->HandleMessage(gui_message::kWheel, wparam, x, y);
}

}  // namespace

// Builds the two holders on the first call and only moves them on later ones, so it can be called
// again whenever the host changes. A null host just takes the picture out of its present one. With
// a host, the layout must come first: the screen rectangle, the scales and the view rectangle are
// each derived from the step before.
void CMapView::AttachMinimap(Cobjects* host) {
  if (minimap.root == nullptr) {
    auto picture = std::make_unique<Cobddbitmap>();
    picture->flags = kHolderFlags;
    picture->style = kPictureStyle;
    // The holder gets the address of the texture pointer, not the texture, so a picture replaced
    // later by MinimapTextures::SetImage is found without touching the holder.
    picture->textureOverrides[0] = minimapTextures.PictureSlot();
    picture->owner.hap = &minimap;
    auto rect = std::make_unique<Cobbox>();
    rect->flags = kHolderFlags;
    rect->style = kViewRectStyle;
    rect->owner.hap = &minimap.rect;
    // The picture takes over the rectangle here; minimapRectHolder_ is only a second pointer to
    // it. Both holders are made together, which is why testing the root alone is enough above.
    minimapRectHolder_ = picture->AddChild(rect.release());
    minimap.SetRoot(picture.release());
  }
  Cobjects* picture = minimap.root;
  // A picture already in the requested host stays linked, so a repeated call only lays it out
  // again.
  if (picture->parent != nullptr && picture->parent != host) picture->Unlink();
  if (host == nullptr) return;

  host->flags |= object_flags::kOwnerDraw;
  if (picture->parent != host) host->AddChild(picture);
  // The rectangle is relative to the host, hence the host's width and height and not its position.
  picture->rect = Letterbox(Width(host->rect), Height(host->rect), mapWidthPx, mapHeightPx);
  picture->Invalidate();

  minimapRect = picture->GetScreenRect();
  const HexMap& map = TheWorld().map;
  // Minimap pixels per map cell: 300 pixels over 100 columns give 3.0. An empty map gives 0, which
  // the input handlers test before they divide by the scale.
  minimapScaleX = map.Width() != 0 ? static_cast<float>(Width(minimapRect)) / static_cast<float>(map.Width()) : 0.0f;
  minimapScaleY = map.Height() != 0 ? static_cast<float>(Height(minimapRect)) / static_cast<float>(map.Height()) : 0.0f;
  // Adding 0.99 before rounding keeps a cell at least as large as its scale and at least 1 pixel:
  // 2.3 becomes 3, 3.0 becomes 4 and 0 becomes 1.
  minimapCellWidth = static_cast<int>(std::lround(minimapScaleX + 0.99f));
  minimapCellHeight = static_cast<int>(std::lround(minimapScaleY + 0.99f));
  UpdateViewRect();
}

// Derives the rectangle afresh from the visible range, so it may be called at any time; before the
// holders exist it does nothing.
void CMapView::UpdateViewRect() {
  Cobjects* picture = minimap.root;
  if (picture == nullptr || minimapRectHolder_ == nullptr) return;
  minimapRect = picture->GetScreenRect();
  const int mw = Width(minimapRect), mh = Height(minimapRect);
  // The share of the map in view, held to 1 when the view is larger than the map; a map without
  // width counts as fully visible.
  const float fx = mapWidthPx > 0.0f ? std::min(1.0f, (visibleRight - visibleLeft) / mapWidthPx) : 1.0f;
  const float fy = mapHeightPx > 0.0f ? std::min(1.0f, (visibleBottom - visibleTop) / mapHeightPx) : 1.0f;
  // At least 2 pixels keep the rectangle visible on a huge map, but the picture's own width wins.
  // In a 200 pixel picture a share of 0.25 gives 50 and a share of 0.001 gives 2.
  const int width = std::min(mw, std::max(2, static_cast<int>(std::lround(static_cast<float>(mw) * fx))));
  const int height = std::min(mh, std::max(2, static_cast<int>(std::lround(static_cast<float>(mh) * fy))));

  // On a wrapping map the view may run past the map's right edge onto its left. The rectangle stands
  // on the side of that seam where the middle of the view lies: placed by the view's left edge alone
  // it sat at the right end, over the far side's land, while the view showed the left edge's.
  float left = visibleLeft;
  // With a map 1000 wide, a view from 900 to 1300 has its middle at 1100 and moves to left = -100,
  // while one from 700 to 1100 has its middle at 900 and stays at 700.
  if (TheWorld().map.Wraps() && visibleRight > mapWidthPx && (visibleLeft + visibleRight) * 0.5f >= mapWidthPx)
    left -= mapWidthPx;
  // Dividing by the column step turns map pixels into columns, and the scale turns those into
  // minimap pixels. A left edge below 0 ends at pixel 1.
  int px = std::max(1, static_cast<int>(std::lround(left * (1.0f / kColumnStep) * minimapScaleX)));
  const float top = std::max(0.0f, static_cast<float>(std::lround(visibleTop)));
  int py = std::max(1, static_cast<int>(std::lround(top * (1.0f / kRowStep) * minimapScaleY)));
  // This upper limit comes after the lower one and can go below 0: with the whole width of a 200
  // pixel picture in view, px becomes -1. The clamps on rect below then bring the left edge to 0
  // and leave the right edge at 199.
  px = std::min(px, mw - width - 1);
  py = std::min(py, mh - height - 1);

  ObRect& rect = minimapRectHolder_->rect;
  rect = {px, py, px + width, py + height};
  rect[0] = std::max(rect[0], 0);
  rect[1] = std::max(rect[1], 0);
  rect[2] = std::min(rect[2], rect[0] + width);
  rect[3] = std::min(rect[3], rect[1] + height);
  minimapRectHolder_->Invalidate();
}

void CHminimap::HandleMessage(uint32_t, uint32_t, int32_t, int message, uint32_t wparam, int x, int y, Cobjects*, int) {
  if (message == gui_message::kLeftDown || message == gui_message::kLeftDoubleClick) {
    CMapView& view = view_;
    if (view.minimapScaleX > 0.0f && view.minimapScaleY > 0.0f) {
      const float boxWidth = static_cast<float>(view.boxRect[2] - view.boxRect[0]);
      const float boxHeight = static_cast<float>(view.boxRect[3] - view.boxRect[1]);
      // The pointer's offset in the picture becomes columns and then map pixels; taking off half
      // the box, scaled by the zoom, puts that point in the middle of the view and not at its left
      // edge.
      view.cameraX =
          static_cast<float>(x - view.minimapRect[0]) * kColumnStep / view.minimapScaleX - boxWidth * 0.5f * view.zoom;
      view.cameraY =
          static_cast<float>(y - view.minimapRect[1]) * kRowStep / view.minimapScaleY - boxHeight * 0.5f * view.zoom;
      view.ClampCamera();
      view.mapDirty = view.viewChanged = true;
    }
    view.UpdateViewRect();
    // The same press is handed to the view rectangle, so the button can stay down and drag on from
    // the click. A double click is passed on as a plain press.
    if (Cobjects* rect = view.MinimapViewRect()) rect->OnMouseButton(gui_message::kLeftDown, wparam, x, y);
  } else if (message == gui_message::kWheel) {
    PassWheelToMapBox(view_, wparam, x, y);
  }
}

void CHminimaprect::HandleMessage(uint32_t, uint32_t, int32_t, int message, uint32_t wparam, int x, int y, Cobjects*,
                                  int) {
  CMapView& view = view_;
  if (message == gui_message::kMouseMove) {
    // A move that reports the same position again is dropped, so it causes no redraw.
    if (!view.dragActive || (x == view.lastPointerX && y == view.lastPointerY)) return;
    if (view.minimapScaleX > 0.0f && view.minimapScaleY > 0.0f) {
      // Only the distance since the last move is added: 10 pixels at a scale of 2 scroll the map
      // by 5 column steps.
      view.cameraX += static_cast<float>(x - view.lastPointerX) * kColumnStep / view.minimapScaleX;
      view.cameraY += static_cast<float>(y - view.lastPointerY) * kRowStep / view.minimapScaleY;
      view.ClampCamera();
      view.mapDirty = view.viewChanged = true;
    }
    // Stored after every handled move, even when the scales are 0, because the next move is
    // measured from here.
    view.lastPointerX = x;
    view.lastPointerY = y;
    view.dragMoved = true;
    view.UpdateViewRect();
  } else if (IsPress(message)) {
    view.lastPointerX = x;
    view.lastPointerY = y;
    view.dragActive = true;
    // Cleared on the press and set by the first real move, so it tells a drag from a plain click,
    // also after the release.
    view.dragMoved = false;
    const platform::Rect clip{view.minimapRect[0], view.minimapRect[1], view.minimapRect[2], view.minimapRect[3]};
    Platform().ClipCursorToWindow(&clip, true, false);
  } else if (IsRelease(message)) {
    // The cursor is freed on a release even when no drag was active.
    Platform().ClipCursorToWindow(nullptr, false, false);
    view.dragActive = false;
  } else if (message == gui_message::kWheel) {
    PassWheelToMapBox(view, wparam, x, y);
  }
}

int32_t CMapView::BuildMinimapTextures() { return minimapTextures.Build(Textures()); }
