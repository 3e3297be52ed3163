// Leaving the map's pointer modes (placing a unit, a command waiting for its target hex).
#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/platform_object.h"
#include "screens/game_interface.h"

namespace {
constexpr uint32_t kOverlayModeBit = 0x08000000;  // options word 1, cleared with the modes
}  // namespace

// The widest of the three ways out: it clears placement and targeting together, releases the focus
// object, and ends territory selection and route editing.
void CGameInterface::ResetInterfaceModes() {
  CGuiManager& manager = Gui();
  MapPointerModes& modes = manager.pointerModes;
  Platform().ReleaseFocusObject();
  modes.placementMode = modes.placementVariant = modes.placementUnitType = modes.modeHint = 0;
  placementLine = HexLinePolyline{};
  manager.mapView.mapOverlayDirty = false;
  territorySelection = false;
  manager.RequestFullRefresh();
  if (modes.targetingMode != 0) manager.RequestFullRefresh();
  // Masks out this one bit, so the player's overlay switches kept in the same word survive.
  Options().flagWords[1] &= ~kOverlayModeBit;
  modes.targetingMode = modes.targetingStep = 0;
  EndRouteEditing();
}

void CGameInterface::ResetInterfaceModesForPlayer(int /*player*/) { ResetInterfaceModes(); }

void CGameInterface::CancelMapTargeting() {
  CGuiManager& manager = Gui();
  // Tested before the mode is zeroed; with the order swapped, no refresh would ever be requested.
  // Placement stays as it was.
  if (manager.pointerModes.targetingMode != 0) manager.RequestFullRefresh();
  manager.pointerModes.targetingMode = manager.pointerModes.targetingStep = 0;
  manager.mapView.mapOverlayDirty = false;
}

// Ends placement but leaves targetingMode and targetingStep as they are; picking an empty
// unit-type row lands here.
void CGameInterface::CancelMapPointerMode() {
  CGuiManager& manager = Gui();
  MapPointerModes& modes = manager.pointerModes;
  modes.placementMode = modes.placementVariant = modes.placementUnitType = modes.modeHint = 0;
  placementLine = HexLinePolyline{};
  manager.mapView.mapOverlayDirty = false;
  manager.RequestFullRefresh();
}

// Does nothing outside game mode or while there is no root.
void CGameInterface::RedrawGameRoot() {
  CGuiManager& manager = Gui();
  if (manager.mode == CGuiManager::kModeGame && manager.gameRoot != nullptr)
    manager.RefreshHap(manager.gameRoot, false, false);
}
