/*
 * Switches the map into placing one unit type. The selection goes first because ClearSelection
 * lowers mapOverlayDirty, which the last step raises.
 */
#include "screens/unit_placement_start.h"

#include "gui/gui_manager.h"
#include "screens/game_interface.h"

void BeginUnitPlacement(CGameInterface& ui, int unitType) {
  ui.ClearSelection();
  CGuiManager& gui = ui.Gui();
  MapPointerModes& modes = gui.pointerModes;
  modes.placementUnitType = unitType;
  modes.placementMode = 1;
  modes.placementVariant = 0;
  ui.placementVariantIndex = 0;
  gui.mapView.mapOverlayDirty = true;
}
