#include "screens/unit_list_actions.h"

#include "gui/key_modifiers.h"
#include "gui/list_box_slots.h"
#include "gui/ob_list_box.h"
#include "platform/window_messages.h"
#include "screens/game_interface.h"
#include "screens/listed_deployment.h"

namespace {

void DeployPickedRows(ActionContext& c) { ToggleListedDeployment(c.world, c.slotList, false, true); }

void DeployReserveList(ActionContext& c) {
  ToggleListedDeployment(c.world, c.ui.slotListBoxes->At(ListBoxSlots::kPanelListA), true, true);
}

void PickListedUnits(ActionContext& c) {
  if (c.listObject == nullptr) return;
  const bool ctrl = IsKeyHeld(VK_CONTROL);
  c.ui.unitSelection.ClearMarks();
  const bool allRow = c.listObject->GetSelectedData() == BindingValue::Number(-1);
  c.ui.SelectListedUnits(*c.listObject, allRow);
  if (!allRow && ctrl) c.keepPopupOpen = true;
}

constexpr BodyEntry kUnitListBodies[] = {{677, DeployPickedRows}, {1026, DeployReserveList}, {1926, PickListedUnits}};

}  // namespace

std::span<const BodyEntry> UnitListActions() { return kUnitListBodies; }
