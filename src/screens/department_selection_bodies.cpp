#include "screens/department_selection_bodies.h"

#include <vector>

#include "gui/gui_manager.h"
#include "gui/list_box_slots.h"
#include "gui/ob_list_box.h"
#include "screens/game_interface.h"
#include "screens/listed_units.h"
#include "screens/selection_change.h"
#include "screens/view_centre_selection.h"
#include "units/unit_branch_masks.h"
#include "world/hex_position.h"
#include "world/world.h"

namespace {

using namespace changed_value;

constexpr int kDepartmentSound = 21;
constexpr int kSubDepartmentSound = 22;
constexpr float kDefaultVolume = -1.0f;
// A branch object whose flags carry this bit names its branch by its group value, else by "obUdef".
constexpr uint32_t kBranchByGroupValue = 0x40000;

bool IsDepartment(int32_t department) { return department >= 0 && department < CGameInterface::kDepartments; }

// 680: the department tab picked opens its screen (the map's modes end and, but in the unit
// department, so does the selection); the tab of the department showing closes it. The tabs' group
// reports the choice: an entry carries the action only so that the tutorial can point at it, and
// its own on bit is no department. A tab that OpenDepartment turns on leaves the opening to it.
void DepartmentTab(ActionContext& c) {
  const int32_t department = Value(c);
  if (!(c.object.flags & object_flags::kGroup) || !IsDepartment(department)) return;
  c.ui.Gui().PlayUiSound(kDepartmentSound, kDefaultVolume);
  if (!c.ui.pressingDepartmentTab) c.ui.PickDepartmentTab(department);
}

// 681, 687: a sub-department tab of department "obUdef" is remembered, and shown when that
// department is the open one.
void SubDepartmentTab(ActionContext& c) {
  const int32_t department = c.object.udef;
  if (!IsDepartment(department)) return;
  c.ui.Gui().PlayUiSound(kSubDepartmentSound, kDefaultVolume);
  c.ui.subDepartment[static_cast<size_t>(department)] = Value(c);
  c.ui.cabinetOpen = 0;
  c.ui.ResetInterfaceModes();
  if (department == c.ui.department) c.ui.ShowDepartmentScreens();
}

int32_t BranchNumber(const ActionContext& c) {
  return (c.object.flags & kBranchByGroupValue) ? c.object.groupValue : c.object.udef;
}

// 530: the branch picked (1-based, 0 for all) narrows the working selection to the group's units of
// that branch; leaving "all" first keeps the whole selection as the group to come back to. A branch
// picked is also the one whose unit types the design lists show, which have no "all".
void BranchFilter(ActionContext& c) {
  const int32_t branch = BranchNumber(c);
  if (branch > 0 && branch <= kUnitBranchCount) c.ui.branchFilter = branch - 1;
  if (branch < 0 || static_cast<uint32_t>(branch) == c.ui.unitBranchFilter) return;
  UnitSelection& selection = c.ui.unitSelection;
  if (c.ui.unitBranchFilter == 0) {
    const std::vector<uint32_t> working = selection.Selection();
    selection.DropFromGroup([](uint32_t) { return true; });
    for (uint32_t id : working) selection.AddToGroup(id);
  }
  c.ui.unitBranchFilter = static_cast<uint32_t>(branch);
  selection.SelectionFromGroup();
  c.ui.PruneSelection(branch - 1);
  c.ui.ReapplySelectionFlags();
}

// 2130: the units picked in the unit panel's list C become the group, and the selection is the
// group's units of branch n - 2 (n = 1 keeps them all, n = 0 none); the branch filter stays.
void PanelRowsBranch(ActionContext& c) {
  const int32_t branch = BranchNumber(c);
  UnitSelection& selection = c.ui.unitSelection;
  if (const Coblistbox* list = c.ui.slotListBoxes->At(ListBoxSlots::kPanelListC)) {
    const std::vector<uint32_t> picked = ListedUnitIds(c.world, *list, false);
    selection.DropFromGroup([](uint32_t) { return true; });
    for (uint32_t id : picked) selection.AddToGroup(id);
  }
  selection.SelectionFromGroup();
  if (branch == 0)
    selection.DropFromSelection([](uint32_t) { return true; });
  else
    c.ui.PruneSelection(branch - 2);
  c.ui.ReapplySelectionFlags();
}

// 811: a place picked in the land list (its value a hex position, column low, row high) becomes the
// selected hex when it is not that already.
void LandRowPick(ActionContext& c) {
  c.ui.listColumn = static_cast<uint32_t>(RowColumn(c));
  c.slotValue = RowValue(c);
  const auto position = static_cast<uint32_t>(c.slotValue.NumberOr(0));
  const HexCell* cell = position != 0 ? c.world.map.CellAt(position) : nullptr;
  if (cell != nullptr && cell != c.ui.selectedHexCell) SetViewCenter(c.world, HexColumn(position), HexRow(position));
}

constexpr BodyEntry kDepartmentSelectionBodies[] = {
    {811, LandRowPick},      {680, DepartmentTab}, {681, SubDepartmentTab},
    {687, SubDepartmentTab}, {530, BranchFilter},  {2130, PanelRowsBranch},
};

}  // namespace

std::span<const BodyEntry> DepartmentSelectionBodies() { return kDepartmentSelectionBodies; }
