#include "screens/unit_list_actions.h"

#include "gui/key_modifiers.h"
#include "gui/list_box_slots.h"
#include "gui/ob_list_box.h"
#include "platform/window_messages.h"
#include "screens/game_interface.h"
#include "screens/listed_deployment.h"
#include "screens/listed_units.h"
#include "screens/region_carrier.h"
#include "world/region.h"
#include "world/unit.h"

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

Coblistbox* PanelList(const ActionContext& c, int which) { return c.ui.slotListBoxes->At(which); }

// Orders of kind Kind to the picked rows' units of the unit panel's list C, the selection moving on.
template <int32_t Kind>
void OrderPickedRows(ActionContext& c) {
  if (Coblistbox* list = PanelList(c, ListBoxSlots::kPanelListC))
    OrderListedUnits(c.world, *list, Kind, 0, false, true);
}

template <int Panel>
void StancePickedRows(ActionContext& c) {
  if (Coblistbox* list = PanelList(c, Panel)) OrderListedUnitsStance(c.world, *list, false, false, true);
}

// The picked rows' units of a panel's list join the selection, the list's selection moving on.
template <int Panel>
void SelectPickedRows(ActionContext& c) {
  Coblistbox* list = PanelList(c, Panel);
  if (list == nullptr) return;
  c.ui.SelectUnitRows(ListedUnitIds(c.world, *list, false));
  AfterListedRows(*list, false, true);
}

template <uint32_t Mask>
void MaskPickedRows(ActionContext& c) {
  if (Coblistbox* list = PanelList(c, ListBoxSlots::kPanelListC))
    SetOrderMaskOfListedUnits(c.world, *list, Mask, c.Checked(), false, true);
}

// The carrier panel's list (B) or the list of the object's binding slot: the listed units are put
// aboard, or let go of, as `how` says. A carrier given is the bound unit.
void CarrierRows(Coblistbox* list, ActionContext& c, bool enabledRows, CarrierAssignment how) {
  if (list != nullptr) AssignListedUnitsToCarrier(c.world, *list, enabledRows, how);
}

template <bool EnabledRows, bool Increment>
void BoardPanelRows(ActionContext& c) {
  CarrierRows(PanelList(c, ListBoxSlots::kPanelListB), c, EnabledRows, {.assign = true, .increment = Increment});
}

template <bool Increment>
void BoardBoundCarrier(ActionContext& c) {
  const CUnitList* carrier = c.boundPointer.As<CUnitList>();
  if (carrier == nullptr) return;
  CarrierRows(PanelList(c, ListBoxSlots::kPanelListB), c, false,
              {.carrier = carrier, .assign = true, .increment = Increment});
}

// The list of the object's binding slot aboard the bound region's carrier (RegionCarrier), the units
// keeping their orders; nothing without such a carrier.
template <bool EnabledRows, bool Assign, bool Increment>
void SlotRowsToRegionCarrier(ActionContext& c) {
  const int region = c.boundRegion != nullptr ? c.boundRegion->regionNumber : 0;
  const CUnitList* carrier = RegionCarrier(c.world, c.ui.unitSelection.Selection(), region);
  if (carrier == nullptr) return;
  CarrierRows(c.slotList, c, EnabledRows,
              {.carrier = carrier, .assign = Assign, .increment = Increment, .keepOrders = true});
}

template <bool EnabledRows, bool Increment>
void LetGoOfSlotRows(ActionContext& c) {
  CarrierRows(c.slotList, c, EnabledRows, {.increment = Increment});
}

constexpr BodyEntry kUnitListBodies[] = {
    {677, DeployPickedRows},
    {1026, DeployReserveList},
    {1926, PickListedUnits},
    {1618, OrderPickedRows<40>},
    {1740, OrderPickedRows<40>},
    {1619, OrderPickedRows<39>},
    {1739, OrderPickedRows<39>},
    {1738, OrderPickedRows<250>},
    {1977, OrderPickedRows<250>},
    {1622, StancePickedRows<ListBoxSlots::kPanelListA>},
    {1932, StancePickedRows<ListBoxSlots::kPanelListB>},
    {1976, SelectPickedRows<ListBoxSlots::kPanelListC>},
    {1978, SelectPickedRows<ListBoxSlots::kPanelListA>},
    {2002, MaskPickedRows<0x4000000>},
    {2003, MaskPickedRows<0x8000000>},
    {1192, BoardPanelRows<false, true>},
    {1193, BoardPanelRows<false, false>},
    {1194, BoardPanelRows<true, false>},
    {1195, BoardBoundCarrier<true>},
    {1196, BoardBoundCarrier<false>},
    {1197, LetGoOfSlotRows<false, false>},
    {1209, LetGoOfSlotRows<false, true>},
    {1291, LetGoOfSlotRows<true, false>},
    {2384, SlotRowsToRegionCarrier<false, true, false>},
    {2387, SlotRowsToRegionCarrier<false, true, false>},
    {2385, SlotRowsToRegionCarrier<true, true, false>},
    {2386, SlotRowsToRegionCarrier<false, true, true>},
    {2388, SlotRowsToRegionCarrier<false, false, false>},
    {2389, SlotRowsToRegionCarrier<true, false, false>},
    {2390, LetGoOfSlotRows<false, true>},
    {2391, LetGoOfSlotRows<false, false>},
};

}  // namespace

std::span<const BodyEntry> UnitListActions() { return kUnitListBodies; }
