#include "screens/camera_actions.h"

#include <algorithm>
#include <mutex>

#include "gui/gui_manager.h"
#include "mapview/map_view.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr float kZoomStep = 0.1f;
constexpr float kPitchStep = 5.0f;
constexpr float kHighestPitch = 85.0f;

CMapView& View(ActionContext& c) { return c.ui.Gui().mapView; }

// The map frame moves the zoom to the target (and holds it inside the limits); a pending wheel
// turn gives way.
void AimZoom(ActionContext& c, float target) {
  CMapView& view = View(c);
  view.zoomTarget = target;
  view.wheelImpulse = 0.0f;
}

void ZoomOut(ActionContext& c) { AimZoom(c, View(c).zoom + kZoomStep); }
void ZoomIn(ActionContext& c) { AimZoom(c, View(c).zoom - kZoomStep); }
void FarthestZoom(ActionContext& c) { AimZoom(c, View(c).maximumZoom); }
void NearestZoom(ActionContext& c) { AimZoom(c, View(c).minimumZoom); }
void PlainZoom(ActionContext& c) { AimZoom(c, 1.0f); }

void PitchDown(ActionContext& c) { View(c).pitchDegrees = std::max(View(c).pitchDegrees - kPitchStep, 0.0f); }
void PitchUp(ActionContext& c) { View(c).pitchDegrees = std::min(View(c).pitchDegrees + kPitchStep, kHighestPitch); }

void CentreOnSelectedHex(ActionContext& c) {
  const uint32_t hex = c.ui.SelectedHex();
  if (hex != kNoPosition) View(c).CentreOnHex(hex);
}

// The player's capital (as the player's own working copy has it) becomes the selected hex, and the
// map centres on it; without a capital nothing moves.
void CentreOnCapital(ActionContext& c) {
  const CRegion* local = c.world.localRegion;
  if (local == nullptr) return;
  uint32_t capital = kNoPosition;
  {
    std::lock_guard<std::recursive_mutex> hold(local->WorkingCopyLock());
    const RegionState& state = local->State(false);
    capital = PackHexPosition(state.capitalX, state.capitalY);
  }
  if (capital == kNoPosition) return;
  SetViewCenter(c.world, HexColumn(capital), HexRow(capital));
  View(c).CentreOnHex(capital);
}

constexpr BodyEntry kCameraBodies[] = {
    {1145, ZoomOut},     {1146, FarthestZoom},        {1147, ZoomIn},
    {1148, NearestZoom}, {1159, PlainZoom},           {1151, PitchDown},
    {1152, PitchUp},     {1149, CentreOnSelectedHex}, {1158, CentreOnCapital},
};

}  // namespace

std::span<const BodyEntry> CameraActions() { return kCameraBodies; }
