#pragma once
// The map view: the one object that knows where the camera looks on the hex map. It keeps the
// camera (top-left map pixel, zoom in map pixels per screen pixel, pitch), the rectangles the frame
// must cover, the minimap and its view rectangle, and it draws the map once per GUI frame in the map
// editor and in game (map_frame.cpp). Every camera move ends with ClampCamera. A member of the GUI
// manager, used on the window thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "gui/gui_object.h"
#include "mapview/hex_geometry.h"
#include "mapview/hud_badges.h"
#include "mapview/hud_screens.h"
#include "mapview/map_box.h"
#include "mapview/map_effects.h"
#include "mapview/map_frame_resources.h"
#include "mapview/map_overlay_selectors.h"
#include "mapview/map_projection.h"
#include "mapview/minimap.h"
#include "mapview/minimap_textures.h"
#include "mapview/pending_waypoints.h"
#include "mapview/unit_routes.h"
#include "world/saved_view.h"

class CGraphics;
class CGuiManager;
class CWorld;
struct HexCell;
class GraphicsMapCanvas;
class MapCanvas;
class MapPasses;

class CMapView {
 public:
  // The view of a GUI manager (the map box object, frame clock, pointer and mode are its).
  explicit CMapView(CGuiManager& gui);
  CMapView(const CMapView&) = delete;
  CMapView& operator=(const CMapView&) = delete;
  ~CMapView();

  // ---- Camera and zoom (map_view.cpp) ----
  // Keeps the camera inside the map (or wraps it) and recomputes the pitch terms, the visible map
  // rectangle and the visible hex rectangle.
  void ClampCamera();
  // Clamps and stores the zoom (the minimum wins when the limits cross); with setTarget it also
  // becomes the zoom target and the wheel's impulse stops; "bautomappitch:" sets the pitch from it.
  void SetZoom(float value, bool setTarget);
  // After a map load: the map's pixel size, the minimap ratios, the camera centred, zoom 1.0 within
  // the limits (here the maximum wins when they cross).
  void ResetZoomLimits();
  // Puts the hex's centre in the middle of the map box (0 is the top-left hex).
  void CentreOnHex(uint32_t hex);
  // Where the view looks: the map point in the middle of the map box, and the zoom. Every camera
  // move publishes it to the world for the next save (ClampCamera).
  SavedView View() const;
  // Looks where a saved game's view was left: its zoom (within the limits) at once, its point in the
  // middle of the map box.
  void ShowView(const SavedView& view);
  // True when the hex lies in the visible hex rectangle, its columns counted across the wrap seam.
  bool IsHexVisible(uint32_t hex) const;
  // The map point under a screen point, through the frame's own matrices; the view's centre when
  // the box has no area.
  MapPoint ScreenToMapPoint(int x, int y) const;
  // The hex under a screen point as a real hex of the map, or 0.
  uint32_t HexAtScreenPoint(int x, int y) const;
  // The camera values the frame hands to the device, and the matrices it draws with.
  MapCamera Camera() const { return {centreX, centreDepth, eyeHeight, pitchRadians}; }
  glm::mat4 CameraMatrix() const { return MapCameraMatrix(Camera()); }
  MapViewport Viewport() const { return {boxRect[0], boxRect[1], boxRect[2], boxRect[3]}; }

  // ---- Map box input (map_box_input.cpp) ----
  // On: the pointer is confined to the box and the overlay objects above the map stop taking hits,
  // so a drag is not stolen by them; off: both end.
  void CaptureMouse(bool on);

  // ---- Layout (map_view_layout.cpp) ----
  // Makes the map box the owner of the map box's object and asks for a redraw (the game screen or
  // the editor is shown).
  void Activate();
  // Re-reads the box rectangle, the zoom limits, the camera, the matrices; outside the menu only.
  void CreateMeshes();
  // Fits the overlay objects to the screen, then CreateMeshes.
  void Relayout();
  // What a map load ends with: the minimap's picture, zoom limits, minimap detached, zoom 1.0 as the
  // target.
  void OnMapLoaded();
  // The minimap's picture made again from the world (and its ratios): a scenario's map loads before
  // the game's set-up gives its hexes their owners' player slots, so a game entered draws it once
  // more; switching the map's imagery on or off changes it too.
  void RefreshMinimapPicture();
  // The picture drawn from the cells made again when hexes changed hands since it was drawn (the
  // map's count of owner changes moved), at most once every kMinimapRedrawPeriodMs of the frame
  // clock: a war changes owners tick after tick, and a picture a moment late reads as well.
  void RedrawMinimapOnOwnerChanges();
  static constexpr uint32_t kMinimapRedrawPeriodMs = 500;
  // The map pixels per pixel of the minimap's image, across and down (0 without an image).
  void UpdateMinimapRatios();
  // The minimap host was drawn: when the view changed, the minimap is marked for redraw and its view
  // rectangle placed again.
  void OnScreenShown();

  // ---- Minimap (minimap.cpp, minimap_textures.cpp) ----
  // Creates the picture and rectangle holders on first use, moves the picture into `host`
  // (letterboxed to the map's aspect) or out of any (none), and places the view rectangle.
  void AttachMinimap(Cobjects* host);
  // Places the view rectangle on the picture from the visible map rectangle.
  void UpdateViewRect();
  // Cuts the minimap image into 256-pixel tiles; 0, or the first failure.
  int32_t BuildMinimapTextures();
  Cobjects* MinimapPicture() const { return minimap.root; }
  Cobjects* MinimapViewRect() const { return minimapRectHolder_; }

  // ---- The frame (map_frame.cpp) ----
  // Draws the whole map into the map box: zoom steps, camera, clear, background, the passes in their
  // fixed order, the HUD; leaves the minimap marked for redraw.
  void DrawFrame();
  // Device resources of the frame, released before the device goes (ReleaseTextures).
  void ReleaseDeviceResources();

  // What the view reads and draws with; tests point them at their own (null: the program's).
  CWorld* world = nullptr;
  CGraphics* graphics = nullptr;
  MapPasses* passes = nullptr;
  MapCanvas* canvas = nullptr;
  CWorld& TheWorld() const;
  CGraphics& TheGraphics() const;
  MapPasses& Passes() const;
  // The canvas the passes draw on: the program's draws through the view's graphics device.
  MapCanvas& Canvas();
  CGuiManager& Gui() const { return gui_; }

  // Camera and the rectangles it covers (map pixels unless named).
  float cameraX = 0.0f, cameraY = 0.0f;  // the view's top-left corner
  float visibleLeft = 0.0f, visibleRight = 0.0f, visibleTop = 0.0f, visibleBottom = 0.0f;
  float mapWidthPx = 0.0f, mapHeightPx = 0.0f;
  float minimapRatioX = 0.0f, minimapRatioY = 0.0f;  // map pixels per minimap image pixel
  // The minimap's image is the world imagery's overview, whose scale the detailed tiles share (the
  // imagery background draws them only then).
  bool minimapShowsImagery = false;
  // The map's count of owner changes when the picture was last drawn, and the frame tick then.
  uint32_t minimapOwnerChanges = 0;
  uint32_t minimapDrawnTick = 0;
  ObRect boxRect{};  // the map box on screen
  float centreX = 0.0f;
  float centreDepth = 0.0f;  // (map height px - map y of the centre), times cos(pitch) when pitched
  float pitchDegrees = 0.0f, pitchRadians = 0.0f;
  float eyeHeight = 0.0f;
  float baseDistance = 0.0f;
  float fieldOfView = kMapFieldOfView;
  glm::mat4 viewMatrix{1.0f};  // the device's view transform: the camera lives in the world transform
  glm::mat4 projectionMatrix{1.0f};
  bool mapDirty = false;
  // Map box drag state (the map box's input), the minimap's drag too.
  bool dragActive = false, mouseCaptured = false, dragMoved = false;
  int lastPointerX = 0, lastPointerY = 0;
  // Rubber-band selection state (the map box's input).
  bool bandActive = false, bandBlocked = false;
  float bandStartX = 0.0f, bandStartY = 0.0f, bandExtentX = 0.0f, bandExtentY = 0.0f;
  // The hexes the frame draws: x0 <= x < x1, y0 <= y < y1 (x1 may pass the width on a wrapping map).
  int16_t hexX0 = 0, hexY0 = 0, hexX1 = 0, hexY1 = 0;
  uint32_t hudHex = 0;  // the hex whose overlay the HUD pass draws
  float minimumZoom = 0.0f, maximumZoom = 1.0f, zoom = 1.0f;
  float wheelImpulse = 0.0f, zoomTarget = 0.0f;
  ObRect minimapRect{};  // the minimap picture on screen
  bool viewChanged = false;
  int minimapCellWidth = 0, minimapCellHeight = 0;   // minimap pixels per hex, rounded up
  float minimapScaleX = 0.0f, minimapScaleY = 0.0f;  // minimap pixels per hex column / row
  bool mapOverlayDirty = false;                      // the overlays must be worked out again
  float lastZoom = 0.0f;                             // the zoom of the previous frame (0: no frame yet)
  MapOverlaySelectors overlaySelectors;              // what the interface chose for the hex overlays
  float unitFadeFactor = 1.0f;                       // below 1.0 most unit meshes draw fainter
  // Whether the pending order can target the selected hex for a region (0: it cannot), installed
  // by the screens that define the order kinds; without it every target is taken as possible.
  std::function<int(int region, const HexCell* cell, int orderKind)> hexInteractionClass;

  // The selected units' routes as last gathered (unit_routes.h).
  UnitRoutePicture routePicture;
  // The route being laid out for the next order (the interface writes it; the route pass draws it
  // while the GUI manager's pointer modes say waypoints are being edited).
  PendingWaypoints pendingWaypoints;
  std::vector<RoutePiece> pendingPieces;  // this frame's pieces of it

  // The HUD pass (hud_overlays.cpp): the unit bar, city label and badge screens by zoom level, the stacks of the
  // visible hexes as last gathered, the summary of the hex being drawn (what the unit bar's bindings read), and the HUD
  // screen and hex under the pointer this frame (none: null and 0).
  HudScreenCache unitBarScreens{"HUD_UNIT"};
  HudScreenCache cityLabelScreens{"HUD_COMPLEX"};
  HudScreenCache areaBadgeScreens{"HUD_BZ"};
  HudScreenCache theatreBadgeScreens{"HUD_TH"};
  std::vector<HudStack> hudStacks;
  std::vector<HudBadge> hudBadges;  // the badges of the visible hexes as last gathered (hud_badges.h)
  HexStackSummary hudStack;
  CHap* hoveredHudScreen = nullptr;
  uint32_t hoveredHudHex = 0;

  // The queued animations (any thread queues; the frame draws and ages them).
  MapEffects effects;
  CHmapbox mapBox;
  CHminimap minimap;
  MinimapTextures minimapTextures;
  MapFrameResources frameResources;

 private:
  // The view's width and height in map pixels at the current zoom.
  float ViewWidth() const;
  float ViewHeight() const;
  void ComputeVisibleHexes();
  void CentreOnMapPoint(float x, float y);

  CGuiManager& gui_;
  std::unique_ptr<GraphicsMapCanvas> ownCanvas_;  // the program's, made on first use
  Cobjects* minimapRectHolder_ = nullptr;         // a child of the picture, which owns it
};
