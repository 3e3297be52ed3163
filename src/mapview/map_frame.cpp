// The map frame: once per GUI frame in the map editor and in game, between the scene's begin and
// the screen trees. It advances the animated zoom, fixes the camera, clears the map box and runs
// the passes in their fixed order (map_passes.h).
#include <cstdint>

#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gfx/texture.h"
#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "gui/platform_object.h"
#include "mapview/graphics_map_canvas.h"
#include "mapview/map_box_tooltip.h"
#include "mapview/map_passes.h"
#include "mapview/map_view.h"
#include "mapview/terrain_decorations.h"
#include "mapview/zoom_steps.h"
#include "platform/window_messages.h"
#include "world/mapx_header.h"
#include "world/world.h"

namespace {

constexpr uint32_t kAutoPitchBit = 1u << 24;       // word 1, "bautomappitch:"
constexpr uint32_t kPointerZoomBit = 1u << 25;     // word 1, "bmouseptzoom:"
constexpr uint32_t kNoTerrainMeshesBit = 0x10000;  // the run-time map flags
constexpr int kGameClearColour = 11;               // "optioncolors:" entries
constexpr int kEditorClearColour = 12;
constexpr int kAnchorAboveBottom = 190;  // the zoom's fixed point without the pointer: above the panels

}  // namespace

void CMapView::DrawFrame() {
  // The frame walks hex chains and keeps unit pointers without the units lock: no dead unit is
  // freed while it draws.
  const CWorld::UnitReadHold unitReaders(TheWorld());
  CGuiManager& gui = gui_;
  CGraphics& graphics = TheGraphics();
  const GameOptions& options = Options();
  const bool ctrlHeld = gui.Services().KeyDown(VK_CONTROL);
  if (lastZoom == 0.0f) lastZoom = zoom;

  hoveredHudScreen = nullptr;
  hoveredHudHex = 0;
  if (gui.mapBoxObject != nullptr)
    SetMapBoxToolTipScreen(*gui.mapBoxObject, gui.mapToolTipScreen, gui.defaultMapToolTip);
  mapDirty = true;

  // The animated zoom: toward the target, then the wheel.
  const uint32_t dt = FrameDelay(gui.previousFrameTick, gui.frameTick);
  ZoomMotion motion{zoom, zoomTarget, wheelImpulse, minimumZoom, maximumZoom};
  StepZoomTarget(motion, dt);
  StepWheelImpulse(motion, dt, options.zoomMultFactor, options.zoomWheelFactor);
  zoom = motion.zoom;
  zoomTarget = motion.target;
  wheelImpulse = motion.impulse;
  if (options.flagWords[1] & kAutoPitchBit) SetZoom(zoom, false);  // the pitch follows the zoom

  // The zoom keeps a screen point on its map point: the pointer's (doubled) while the map box holds
  // the press and pointer zoom is on (Ctrl inverts it unless a selection is being made), else a
  // point above the bottom panels.
  if (zoom != lastZoom) {
    bool pointerZoom = (options.flagWords[1] & kPointerZoomBit) != 0;
    if (ctrlHeld && gui.pointerModes.selectionFlags[0] == 0) pointerZoom = !pointerZoom;
    const Cobjects* pressed = Platform().pressedObject;
    float anchorX = static_cast<float>(boxRect[2] - boxRect[0]);
    float anchorY = static_cast<float>(boxRect[3] - boxRect[1] - kAnchorAboveBottom);
    if (pointerZoom && pressed != nullptr && pressed->Owner() == &mapBox) {
      anchorX = 2.0f * static_cast<float>(gui.pointerX);
      anchorY = 2.0f * static_cast<float>(gui.pointerY);
    }
    cameraX -= (zoom - lastZoom) * anchorX * 0.5f;
    cameraY -= (zoom - lastZoom) * anchorY * 0.5f;
    lastZoom = zoom;
    ClampCamera();
    UpdateViewRect();
    viewChanged = true;
  } else {
    ClampCamera();
  }

  const bool imagery = (TheWorld().header.mapFlags & map_flags::kWorldImagery) != 0;
  const uint32_t clearColour =
      options.optionColors[gui.mode == CGuiManager::kModeMapEditor ? kEditorClearColour : kGameClearColour];
  graphics.SetClipRect({boxRect[0], boxRect[1], boxRect[2], boxRect[3]});
  if (RenderDevice* device = graphics.Device()) {
    projectionMatrix = MapProjectionMatrix(boxRect[2] - boxRect[0], boxRect[3] - boxRect[1]);
    device->SetTransform(TransformState::kView, viewMatrix);
    device->SetTransform(TransformState::kProjection, projectionMatrix);
  }
  graphics.ClearAndSetCamera(centreX, centreDepth, eyeHeight, pitchRadians, imagery, clearColour);

  MapPasses& pass = Passes();
  if (imagery) {
    pass.DrawImageryBackground(*this);
  } else {
    pass.DrawVisibleHexes(*this);
  }

  if (!frameResources.hexMaskLooked) {
    frameResources.hexMask = graphics.FindTexture("GRAPHICS\\MESHES\\HexMask.dds");
    frameResources.hexMaskLooked = true;
  }
  graphics.Begin2D();

  if (zoom < 1.6f && imagery) {
    pass.DrawDecorations(*this, DecorationFade(zoom));
  }

  graphics.FlushSpriteBatch();
  if (RenderDevice* device = graphics.Device()) device->SetTransform(TransformState::kWorld, graphics.Matrices().Top());
  pass.DrawGridAndBorders(*this);
  pass.DrawEmptyHexOverlays(*this);
  // The terrain, grid, borders and the overlays of hexes without units change only with the view or
  // the map: a resting view's frames put their picture back instead of drawing them again.
  graphics.MarkPicture();
  pass.DrawUnitRoutes(*this);
  pass.DrawHexOverlays(*this);
  pass.DrawSelectedHighlight(*this);
  pass.DrawBandBox(*this);
  graphics.End2D();

  if (zoom < options.zoomValues[12] && !(options.mapRuntimeFlags & kNoTerrainMeshesBit) && imagery &&
      pitchDegrees > 0.0f)
    pass.DrawTerrainMeshes(*this);

  graphics.FlushSpriteBatch();
  if (RenderDevice* device = graphics.Device()) device->SetTransform(TransformState::kWorld, graphics.Matrices().Top());
  pass.DrawUnits(*this);
  pass.DrawEffects(*this);
  pass.DrawPointerHighlight(*this);
  graphics.FlushSpriteBatch();

  pass.DrawHudOverlays(*this);

  graphics.FlushSpriteBatch();
  graphics.FlushAll();
  RedrawMinimapOnOwnerChanges();
  if (Cobjects* picture = MinimapPicture()) picture->state |= object_state::kNeedsRedraw;
}

void CMapView::ReleaseDeviceResources() {
  frameResources.Release();
  if (ownCanvas_) ownCanvas_->Release();
  minimapTextures.Release();
}
