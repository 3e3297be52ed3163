#include "screens/unit_list_actions.h"

#include "gui/list_box_slots.h"
#include "screens/game_interface.h"
#include "screens/listed_deployment.h"

namespace {

void DeployPickedRows(ActionContext& c) { ToggleListedDeployment(c.world, c.slotList, false, true); }

void DeployReserveList(ActionContext& c) {
  ToggleListedDeployment(c.world, c.ui.slotListBoxes->At(ListBoxSlots::kPanelListA), true, true);
}

constexpr BodyEntry kUnitListBodies[] = {{677, DeployPickedRows}, {1026, DeployReserveList}};

}  // namespace

std::span<const BodyEntry> UnitListActions() { return kUnitListBodies; }
