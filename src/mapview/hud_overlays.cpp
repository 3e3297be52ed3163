// The HUD pass: small screens over the visible hexes, each opened on its hex's cell, drawn over the
// hex centre's place on the screen and hit-tested against the pointer: the city and installation
// labels, the area and theatre badges, then the unit bar screens over the stacks (over a badge of
// the hex above, which the bars of a stack would otherwise lose their top rows to). A strip in the colour of the
// local region's relation to the stack's units (own, allied, other, at war) runs down the left of the bars, so that the
// player tells whose units are whose at any zoom.
//
// The bar values read unit fields a tick writes, so the stacks are gathered only when the frame gets
// the simulation lock at once (never a wait: the frame does not stall behind a tick); every frame
// draws the stacks it last gathered.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gui/gui_manager.h"
#include "gui/object_look.h"
#include "gui/screen.h"
#include "mapview/city_labels.h"
#include "mapview/friendly_hex.h"
#include "mapview/hud_stack_emblem.h"
#include "mapview/map_box_tooltip.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_projection.h"
#include "mapview/map_view.h"
#include "mapview/owner_colours.h"
#include "screens/game_interface.h"
#include "world/world.h"

namespace {

constexpr uint32_t kUnitHudOn = 1u << 18;       // word 0: "bunithudon:"
constexpr uint32_t kUnitHudCentred = 1u << 20;  // word 0: "bunithudcenter:"
constexpr uint32_t kShowCityNames = 1u << 20;   // word 1: "ovshowcitynames:"
constexpr uint8_t kHideUnitBars = 0x1;          // HUD overlay hide bits
constexpr uint8_t kHideCityLabels = 0x2;
constexpr uint8_t kHideAreaBadges = 0x8;
constexpr uint8_t kHideTheatreBadges = 0x10;
constexpr int kRootWidthSteps = 14;  // stacks of fewer units move a stepped root right
constexpr int kCornerShift = 16;
constexpr int kStripWidth = 3;

// Whether the stacks were gathered afresh.
bool GatherStacks(CMapView& view) {
  CWorld& world = view.TheWorld();
  const std::unique_lock<std::recursive_mutex> between = world.TryLock(WorldLock::kSimulation);
  if (!between.owns_lock()) return false;
  view.hudStacks.clear();
  ForEachVisibleHex(view, [&](const VisibleHex& hex) {
    HudStack stack;
    BuildHexStackSummary(world, hex.cellIndex, Friendly(world, true, world.map.Cell(hex.cellIndex)->LoadOwner()),
                         stack.summary);
    if (stack.summary.count == 0) return;
    stack.hex = PackedHexOfCell(view, hex.cellIndex);
    stack.place = hex;
    view.hudStacks.push_back(stack);
  });
  return true;
}

// Where one overlay goes: its hex, the hex's place, the stack count its root's step reads, whether
// it is centred, and the colour of the strip left of it (none: 0).
struct Overlay {
  uint32_t hex = 0;
  const VisibleHex* place = nullptr;
  int stackCount = 0;
  bool centred = true;
  uint32_t strip = 0;
};

// Opens the screen on the hex and draws it where the hex centre shows; the last overlay under the
// pointer becomes the hovered one, and the tooltip of the object hit, if it has one, the map box's.
void DrawOverlay(CMapView& view, CHap& screen, const Overlay& overlay) {
  CWorld& world = view.TheWorld();
  view.hudHex = overlay.hex;
  screen.Open(BindingValue::Reference(world.map.Cell(overlay.place->cellIndex)), nullptr);
  Cobjects* root = screen.root;
  if (root == nullptr) return;
  const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                    {overlay.place->centre.x, view.mapHeightPx - overlay.place->centre.y, 0.0f});
  if (!at) return;
  const int projectedX = static_cast<int>(std::lround(at->x)), projectedY = static_cast<int>(std::lround(at->y));
  int x = projectedX - (root->rect[2] - root->rect[0]) / 2;
  if (root->udef != 0) x += (kRootWidthSteps - std::min(overlay.stackCount, kRootWidthSteps)) * root->udef / 2;
  if (!overlay.centred) x = projectedX - kCornerShift;
  const int y = projectedY - kCornerShift;
  const ObRect clip = view.boxRect;
  ObRect area = root->GetScreenRect();
  RectOffset(area, x, y);
  if (overlay.strip != 0) {
    const ObRect strip = IntersectRects({area[0] - kStripWidth, area[1], area[0], area[3]}, clip);
    if (!RectIsEmpty(strip)) view.TheGraphics().DrawRectQuad(ToDeviceRect(strip), overlay.strip);
  }
  root->DrawTreeAt(x, y, kUnlimitedDepth, true, &clip, false);

  CGuiManager& gui = view.Gui();
  const int px = gui.pointerX, py = gui.pointerY;
  if (px < area[0] || px >= area[2] || py < area[1] || py >= area[3]) return;
  const Cobjects* hit = root->HitTest(px - x, py - y, kUnlimitedDepth, false);
  if (hit == nullptr) return;
  view.hoveredHudScreen = &screen;
  view.hoveredHudHex = overlay.hex;
  if ((hit->flags & object_flags::kToolTipScreens) == 0 && !hit->toolTips[0].empty() && gui.mapBoxObject != nullptr)
    SetMapBoxToolTipText(*gui.mapBoxObject, hit->toolTips[0]);
}

void DrawCityLabels(CMapView& view, int level, bool game) {
  const GameOptions& options = Options();
  if ((options.flagWords[1] & kShowCityNames) == 0 || (options.hudOverlayHideBits & kHideCityLabels) != 0) return;
  CHap* screen = view.cityLabelScreens.At(view.Gui().ScreenSet(), level);
  if (screen == nullptr) return;
  const CWorld& world = view.TheWorld();
  ForEachVisibleHex(view, [&](const VisibleHex& hex) {
    if (!HexShowsCityLabel(world, hex.cellIndex, game)) return;
    DrawOverlay(view, *screen, {PackedHexOfCell(view, hex.cellIndex), &hex, view.hudStack.count});
  });
}

// The unit bars; stacks gathered on an earlier frame name no units (a unit may have gone since).
void DrawUnitBars(CMapView& view, int level) {
  const GameOptions& options = Options();
  if ((options.flagWords[0] & kUnitHudOn) == 0 || (options.hudOverlayHideBits & kHideUnitBars) != 0) return;
  CHap* screen = view.unitBarScreens.At(view.Gui().ScreenSet(), level);
  if (screen == nullptr) return;
  const bool fresh = GatherStacks(view);
  const bool centred = (options.flagWords[0] & kUnitHudCentred) != 0;
  for (const HudStack& stack : view.hudStacks) {
    view.hudStack = stack.summary;
    if (!fresh) view.hudStack.units.fill(nullptr);
    // The unit bar's emblem (display 2115) reads the controller's fields.
    const StackEmblem emblem = EmblemOfStack(view.TheWorld(), stack);
    CGameInterface& ui = GameInterface();
    ui.emblemRegion = emblem.region;
    ui.emblemIndex = emblem.flag;
    const uint32_t strip = kRelationColours[static_cast<size_t>(std::clamp(stack.summary.worstRelation, 0, 3))];
    DrawOverlay(view, *screen, {stack.hex, &stack.place, stack.summary.count, centred, strip});
  }
}

// The area and theatre badges, over the labels and under the bars.
void DrawBadges(CMapView& view, int level) {
  const uint8_t hidden = Options().hudOverlayHideBits;
  ScreenList& screens = view.Gui().ScreenSet();
  CHap* area = (hidden & kHideAreaBadges) == 0 ? view.areaBadgeScreens.At(screens, level) : nullptr;
  CHap* theatre = (hidden & kHideTheatreBadges) == 0 ? view.theatreBadgeScreens.At(screens, level) : nullptr;
  if (area == nullptr && theatre == nullptr) return;
  GatherHudBadges(view, GameInterface().selectionTheatre);
  for (const HudBadge& badge : view.hudBadges) {
    if (badge.badges.area && area != nullptr) DrawOverlay(view, *area, {badge.hex, &badge.place, view.hudStack.count});
    if (badge.badges.theatre && theatre != nullptr)
      DrawOverlay(view, *theatre, {badge.hex, &badge.place, view.hudStack.count});
  }
}

}  // namespace

void DrawHudOverlays(CMapView& view) {
  const CGuiManager& gui = view.Gui();
  const bool game = gui.mode == CGuiManager::kModeGame;
  if (!game && gui.mode != CGuiManager::kModeMapEditor) return;
  const int level = HudZoomLevel(view.zoom);
  if (level < 0) return;
  DrawCityLabels(view, level, game);
  DrawBadges(view, level);
  if (game) DrawUnitBars(view, level);
}
