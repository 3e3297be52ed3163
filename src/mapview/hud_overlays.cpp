// The HUD pass: over every visible hex with units to show, the unit bar screen of the zoom's level,
// opened on the hex's cell, drawn over the hex centre's place on the screen and hit-tested against
// the pointer.
//
// The bar values read unit fields a tick writes, so the stacks are gathered only when the frame gets
// the simulation lock at once (never a wait: the frame does not stall behind a tick); every frame
// draws the stacks it last gathered.
#include <cmath>
#include <mutex>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/screen.h"
#include "mapview/friendly_hex.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_projection.h"
#include "mapview/map_view.h"
#include "world/world.h"

namespace {

constexpr uint32_t kUnitHudOn = 1u << 18;       // word 0: "bunithudon:"
constexpr uint32_t kUnitHudCentred = 1u << 20;  // word 0: "bunithudcenter:"
constexpr uint8_t kHideUnitBars = 0x1;          // HUD overlay hide bits
constexpr int kRootWidthSteps = 14;             // stacks of fewer units move a stepped root right
constexpr int kCornerShift = 16;

// Whether the stacks were gathered afresh.
bool GatherStacks(CMapView& view) {
  CWorld& world = view.TheWorld();
  std::unique_lock<std::recursive_mutex> between(world.Lock(WorldLock::kSimulation), std::try_to_lock);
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

// Opens the screen on the stack's hex and draws it where the hex centre shows; the last overlay
// under the pointer becomes the hovered one. Stacks gathered on an earlier frame name no units: a
// unit may have gone since.
void DrawOverlay(CMapView& view, CHap& screen, const HudStack& stack, bool centred, bool fresh) {
  CWorld& world = view.TheWorld();
  view.hudHex = stack.hex;
  view.hudStack = stack.summary;
  if (!fresh) view.hudStack.units.fill(nullptr);
  screen.Open(BindingValue::Reference(world.map.Cell(stack.place.cellIndex)), nullptr);
  Cobjects* root = screen.root;
  if (root == nullptr) return;
  const auto at = ProjectScenePoint(view.CameraMatrix(), view.projectionMatrix, view.Viewport(),
                                    {stack.place.centre.x, view.mapHeightPx - stack.place.centre.y, 0.0f});
  if (!at) return;
  const int projectedX = static_cast<int>(std::lround(at->x)), projectedY = static_cast<int>(std::lround(at->y));
  int x = projectedX - (root->rect[2] - root->rect[0]) / 2;
  if (root->udef != 0) x += (kRootWidthSteps - std::min(stack.summary.count, kRootWidthSteps)) * root->udef / 2;
  if (!centred) x = projectedX - kCornerShift;
  const int y = projectedY - kCornerShift;
  const ObRect clip = view.boxRect;
  root->DrawTreeAt(x, y, kUnlimitedDepth, true, &clip, false);

  const CGuiManager& gui = view.Gui();
  const ObRect area = root->GetScreenRect();
  const int px = gui.pointerX, py = gui.pointerY;
  if (px >= area[0] + x && px < area[2] + x && py >= area[1] + y && py < area[3] + y &&
      root->HitTest(px - x, py - y, kUnlimitedDepth, false) != nullptr) {
    view.hoveredHudScreen = &screen;
    view.hoveredHudHex = stack.hex;
  }
}

}  // namespace

void DrawHudOverlays(CMapView& view) {
  CGuiManager& gui = view.Gui();
  const GameOptions& options = Options();
  if (gui.mode != CGuiManager::kModeGame || (options.flagWords[0] & kUnitHudOn) == 0 ||
      (options.hudOverlayHideBits & kHideUnitBars) != 0)
    return;
  const int level = HudZoomLevel(view.zoom);
  if (level < 0) return;
  CHap* screen = view.unitBarScreens.At(gui.ScreenSet(), level);
  if (screen == nullptr) return;
  const bool fresh = GatherStacks(view);
  const bool centred = (options.flagWords[0] & kUnitHudCentred) != 0;
  for (const HudStack& stack : view.hudStacks) DrawOverlay(view, *screen, stack, centred, fresh);
}
