#include "screens/unit_placement_selection_bodies.h"

#include "gui/gui_manager.h"
#include "screens/game_interface.h"
#include "screens/selection_change.h"
#include "world/game_command.h"

namespace {

using namespace changed_value;

// 195: the type picked becomes the one the map places, its units ranked; a row of 0 ends the mode
// first.
void PickPlacementType(ActionContext& c) {
  const int32_t type = RowValue(c).NumberOr(0);
  if (type == 0) c.ui.CancelMapPointerMode();
  c.ui.RankUnitsOfType(LocalRegionIndex(c.world), type);
  c.ui.Gui().pointerModes.placementUnitType = type;
}

// 56: the map editor's unit places while the box is checked.
void EditorUnitPlacement(ActionContext& c) {
  CGuiManager& gui = c.ui.Gui();
  gui.pointerModes.placementUnitType = (c.object.state & object_state::kOn) ? gui.mapEditor.unitCode : 0;
}

constexpr BodyEntry kUnitPlacementSelectionBodies[] = {
    {195, PickPlacementType},
    {56, EditorUnitPlacement},
};

}  // namespace

std::span<const BodyEntry> UnitPlacementSelectionBodies() { return kUnitPlacementSelectionBodies; }
