// The map box's mouse input: the hex under the pointer, the camera drags and the wheel, and the
// clicks that select units, order them or open the map popups (the orders themselves are the
// interface controller's map operations).
#include <cmath>
#include <cstdlib>
#include <optional>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "gui/key_modifiers.h"
#include "gui/platform_object.h"
#include "mapview/map_editor_brush.h"
#include "mapview/map_view.h"
#include "platform/window_messages.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "world/hex_position.h"
#include "world/world.h"

namespace {

// Player settings of the map's buttons: word 2 and word 1.
constexpr uint32_t kOrderOnLeftClick = 0x8;        // "bunitorderdef:"
constexpr uint32_t kReverseWheelZoom = 0x10;       // "brevwheelzoom:"
constexpr uint32_t kReverseMouseButtons = 0x20;    // "brevmousebuts:"
constexpr uint32_t kMenuOnRightClick = 0x400;      // "bclickrmenu:"
constexpr uint32_t kShowUnits = 0x400000;          // "ovshowunits:" (word 1)
constexpr float kBandThreshold = 4.0f;             // map pixels the pointer must move to start a band
constexpr int kKeepsCaptureTargeting = 2;          // the targeting mode whose click keeps the capture
constexpr int kSelectsWhileHovering = 7;           // the targeting mode that selects the hover hex

// One message on the map box, with what every branch reads.
class MapBoxMessage {
 public:
  // Members initialise in their declaration order, and hex_ is computed from world_ and point_, so
  // both must stay declared before it.
  MapBoxMessage(CMapView& view, uint32_t wparam, int x, int y)
      : view_(view),
        gui_(view.Gui()),
        ui_(GameInterface()),
        world_(view.TheWorld()),
        wparam_(wparam),
        x_(x),
        y_(y),
        point_(view.ScreenToMapPoint(x, y)),
        hex_(MapHexAtMapPoint(point_.x, point_.y, static_cast<int>(world_.map.Width()),
                              static_cast<int>(world_.map.Height()), world_.map.Wraps())),
        ctrl_(IsKeyHeld(VK_CONTROL)) {}

  void Run(int message) {
    switch (message) {
      case WM_MOUSEMOVE: Move(); break;
      case WM_LBUTTONDOWN: LeftPress(true); break;
      case WM_LBUTTONUP: LeftRelease(); break;
      case WM_LBUTTONDBLCLK:
        // The order goes out while the selection still stands: LeftPress moves the view centre and
        // may clear the selection. Passing false there skips the capture and the band start.
        if (InGame() && !ui_.unitSelection.Empty()) ui_.OrderSelectionAtHex(0, 0);
        LeftPress(false);
        if (InGame()) gui_.ClosePopups();
        ui_.CollectHexUnits();
        break;
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK: RightPress(); break;
      case WM_RBUTTONUP:
        // RightRelease must come first: it reads the capture and the drag flags, and EndDrag
        // clears the capture and dragActive.
        RightRelease();
        EndDrag();
        break;
      case WM_MBUTTONDOWN:
      case WM_MBUTTONDBLCLK:
        view_.CaptureMouse(true);
        Platform().ReleaseFocusObject();
        gui_.ClosePopups();
        StartDrag();
        break;
      case WM_MBUTTONUP: EndDrag(); break;
      case WM_MOUSEWHEEL: {
        // The wheel delta is signed, hence the int16_t cast: a high word of 0xFF88 means -120, not
        // 65416. Deltas add up in wheelImpulse.
        const float delta = static_cast<float>(static_cast<int16_t>(wparam_ >> 16));
        view_.wheelImpulse += (Options().flagWords[2] & kReverseWheelZoom) ? -delta : delta;
        break;
      }
      case WM_XBUTTONDOWN:
      case WM_XBUTTONDBLCLK:
        Platform().ReleaseFocusObject();
        if ((wparam_ >> 16) == XBUTTON1 && InGame() && ui_.unitSelection.Empty()) {
          SelectAndHover();
          ui_.RedrawGameRoot();
        }
        break;
      default: break;  // the X button's release
    }
  }

 private:
  bool InGame() const { return gui_.mode == CGuiManager::kModeGame; }
  bool InEditor() const { return gui_.mode == CGuiManager::kModeMapEditor; }
  const MapPointerModes& Modes() const { return gui_.pointerModes; }

  void SelectAndHover() {
    SetViewCenter(world_, HexColumn(hex_), HexRow(hex_));
    SetHoverHex(world_, HexColumn(hex_), HexRow(hex_));
  }

  // Right or middle press: the map follows the pointer until the release, the cursor hidden.
  void StartDrag() {
    view_.dragActive = true;
    // Cleared at each press so that the right release can tell a plain click from a drag that
    // scrolled the map.
    view_.dragMoved = false;
    gui_.Services().HidePointer();
    view_.lastPointerX = x_;
    view_.lastPointerY = y_;
  }

  void EndDrag() {
    view_.CaptureMouse(false);
    // The capture is dropped in either case, but the pointer is shown again only if a drag had
    // hidden it.
    if (!view_.dragActive) return;
    view_.dragActive = false;
    gui_.Services().ShowPointer();
  }

  void Move() {
    if (view_.dragActive) {
      // A move to the stored position, such as one that follows the warp below, has no distance to
      // scroll and must not mark the map dirty.
      if (x_ == view_.lastPointerX && y_ == view_.lastPointerY) return;
      // Zoom is map pixels per client pixel: at zoom 2 a pointer moved 10 to the right takes the
      // camera 20 to the left, so the map follows the pointer.
      view_.cameraX -= static_cast<float>(x_ - view_.lastPointerX) * view_.zoom;
      view_.cameraY -= static_cast<float>(y_ - view_.lastPointerY) * view_.zoom;
      view_.ClampCamera();
      // A right drag measures each step from the last position, so that position advances. The
      // middle drag leaves it at the press point and brings the pointer back there instead.
      if (wparam_ & MK_RBUTTON) {
        view_.lastPointerX = x_;
        view_.lastPointerY = y_;
      } else {
        // The middle drag holds the pointer where it was pressed while the map scrolls.
        gui_.Services().WarpPointer(view_.lastPointerX, view_.lastPointerY);
      }
      view_.dragMoved = view_.mapDirty = view_.viewChanged = true;
      return;
    }
    // Taken before SetHoverHex and kept, because the redraw at the end depends on the hover hex as
    // it was when the message came.
    const bool hoverChanged = hex_ != ui_.hoveredHex;
    if (hoverChanged) SetHoverHex(world_, HexColumn(hex_), HexRow(hex_));
    if (const std::optional<uint8_t> terrain = TerrainUnderPointer()) gui_.mapEditor.shownTerrain = *terrain;
    // The button alone is not enough: a press whose handling gave up the capture neither paints
    // nor starts a band while the button stays down.
    const bool leftHeld = (wparam_ & MK_LBUTTON) != 0 && view_.mouseCaptured;
    // Painting waits until the pointer leaves the selected hex, so small moves within one hex do
    // not repeat the brush. The true marks a click made by dragging, where LeftPress passes false.
    if (InEditor() && leftHeld && hex_ != ui_.SelectedHex()) {
      SetViewCenter(world_, HexColumn(hex_), HexRow(hex_));
      MapEditorClick(gui_, world_, hex_, true);
      ui_.RedrawGameRoot();
      return;
    }
    if (InGame() && leftHeld) {
      // Either axis suffices, and the distance must exceed the threshold: 4.0 starts nothing, 4.5
      // does. Once active, the band stays so even if the pointer returns to its start.
      if (!view_.bandActive && !view_.bandBlocked &&
          (std::fabs(point_.x - view_.bandStartX) > kBandThreshold ||
           std::fabs(point_.y - view_.bandStartY) > kBandThreshold))
        view_.bandActive = true;
      if (view_.bandActive) {
        // Extents are signed: a band pulled left or towards smaller map y has negative ones.
        view_.bandExtentX = point_.x - view_.bandStartX;
        view_.bandExtentY = point_.y - view_.bandStartY;
      }
      if (Modes().targetingMode == kSelectsWhileHovering) SetViewCenter(world_, HexColumn(hex_), HexRow(hex_));
    }
    if (hoverChanged) ui_.RedrawGameRoot();
  }

  void LeftPress(bool press) {
    Platform().ReleaseFocusObject();
    gui_.ClosePopups();
    SelectAndHover();
    if (press) {
      view_.CaptureMouse(true);
      view_.bandStartX = point_.x;
      view_.bandStartY = point_.y;
      if (InEditor()) MapEditorClick(gui_, world_, hex_, false);
    }
    if (InGame()) {
      // Placement takes precedence over targeting, and targeting over the unit selection, so one
      // press serves one purpose.
      if (Modes().placementMode != 0) {
        if (!ctrl_) ui_.OnMapBoxPlaceUnit();
        view_.CaptureMouse(false);
      } else if (Modes().targetingMode != 0) {
        ui_.HandleMapClick(ui_.SelectedHex());
        // The mode is read again here, after the click was handled, so a mode changed by the click
        // decides about the capture.
        if (Modes().targetingMode != kKeepsCaptureTargeting) view_.CaptureMouse(false);
      } else if (!ui_.unitSelection.Empty()) {
        // With Ctrl held the selection and the capture both remain, which lets LeftRelease select
        // further units.
        if (!ctrl_) {
          if (Options().flagWords[2] & kOrderOnLeftClick)
            ui_.OrderSelectionAtHex(Modes().pendingOrderKind, ui_.SelectedHex());
          else
            ui_.ClearSelection();
          // Without the capture LeftRelease does nothing more for this click. Otherwise, after
          // ClearSelection, the same click could go on to select units or open the menu.
          view_.CaptureMouse(false);
        }
      } else {
        gui_.RequestFullRefresh();
      }
    }
    ui_.RedrawGameRoot();
  }

  void LeftRelease() {
    const bool selects = InGame() && view_.mouseCaptured && ui_.locked == 0 && Modes().targetingMode == 0 &&
                         Modes().placementMode == 0 && (ui_.unitSelection.Empty() || ctrl_);
    if (selects) {
      const GameOptions& options = Options();
      // A band wins over the units on the hex, and those over the menu. With the buttons reversed,
      // the menu belongs to RightRelease instead.
      if (view_.bandActive) {
        ui_.SelectUnitsAtCursor(-1, x_ + 4, y_ - 4);
      } else if (!ui_.OwnUnitsOnSelectedHex().empty() && (options.flagWords[1] & kShowUnits)) {
        ui_.SelectUnitsAtCursor(-1, x_ + 4, y_ - 4);
      } else if ((options.flagWords[2] & kReverseMouseButtons) == 0) {
        ui_.OpenMapPopupMenu(x_, y_);
      }
    }
    // Reset even when nothing was selected, or the band would outlive its button press.
    view_.bandActive = false;
    view_.CaptureMouse(false);
    if (InEditor()) view_.viewChanged = true;
  }

  // The terrain code of the cell under the pointer, when there is one.
  std::optional<uint8_t> TerrainUnderPointer() const {
    const std::optional<uint32_t> cell = BrushCell(world_.map, hex_);
    if (!cell) return std::nullopt;
    return world_.map.Cell(*cell)->TerrainIndex();
  }

  void RightPress() {
    view_.CaptureMouse(true);
    Platform().ReleaseFocusObject();
    gui_.ClosePopups();
    SelectAndHover();
    // The editor's eyedropper: the terrain painting takes the clicked hex's terrain.
    MapEditorSettings& editor = gui_.mapEditor;
    if (InEditor() && editor.mode == kBrushModeCells) {
      if (const std::optional<uint8_t> terrain = TerrainUnderPointer())
        editor.brushTerrain = editor.shownTerrain = editor.terrainChoice = *terrain;
    }
    ui_.RedrawGameRoot();
    if (wparam_ & MK_RBUTTON) StartDrag();
  }

  void RightRelease() {
    // Needs the capture taken by RightPress. SelectedHex below is the hex set at that press, since
    // Move does not change the centre during a drag.
    if (!InGame() || !view_.mouseCaptured || ui_.locked != 0) return;
    const uint32_t settings = Options().flagWords[2];
    if (!ui_.unitSelection.Empty()) {
      // Alt is tested first, so it adds a waypoint whatever the settings. Without Alt, holding
      // Ctrl or having orders on the left button leads to the popup.
      if (IsKeyHeld(VK_MENU))
        ui_.AddRouteWaypoint(ui_.SelectedHex());
      else if (!ctrl_ && (settings & kOrderOnLeftClick) == 0)
        ui_.OrderSelectionAtHex(Modes().pendingOrderKind, ui_.SelectedHex());
      else
        ui_.OpenMapObjectPopup(x_, y_);
    } else if (Modes().placementMode != 0) {
      ui_.CancelMapPointerMode();
    } else if (Modes().targetingMode != 0) {
      ui_.CancelMapTargeting();
    } else if (settings & kReverseMouseButtons) {
      // Ctrl inverts the setting: the menu opens with the setting on and Ctrl up, or with it off
      // and Ctrl down. It stays shut once the drag has moved the map.
      const bool menu = ((settings & kMenuOnRightClick) != 0) != ctrl_;
      if (menu && (!view_.dragActive || !view_.dragMoved)) ui_.OpenMapPopupMenu(x_, y_);
    }
  }

  CMapView& view_;
  CGuiManager& gui_;
  CGameInterface& ui_;
  CWorld& world_;
  uint32_t wparam_;
  int x_, y_;
  MapPoint point_;
  uint32_t hex_;
  bool ctrl_;
};

}  // namespace

// While captured, the overlay boxes are flagged never to be hit, so they do not take the pointer
// from the map during a drag or band. The press and release handlers test mouseCaptured, so it
// must change together with the confinement.
void CMapView::CaptureMouse(bool on) {
  gui_.Services().ConfinePointer(on ? &boxRect : nullptr);
  mouseCaptured = on;
  for (Cobjects* overlay : gui_.layerBoxes)
    if (overlay != nullptr) overlay->SetFlags(object_flags::kNeverHit, on);
}

void CHmapbox::HandleMessage(uint32_t, uint32_t, int32_t, int message, uint32_t wparam, int x, int y, Cobjects*, int) {
  if (view == nullptr || view->Gui().mode == CGuiManager::kModeMenu) return;
  if (message < static_cast<int>(WM_MOUSEMOVE) || message > static_cast<int>(WM_XBUTTONDBLCLK)) return;
  // The object lives for one message only; drag, band and capture state must be kept in the view
  // to reach the next one. The checks above come first because its constructor already uses the
  // view and world.
  MapBoxMessage(*view, wparam, x, y).Run(message);
}
