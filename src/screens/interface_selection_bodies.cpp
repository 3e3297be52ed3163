#include "screens/interface_selection_bodies.h"

#include <string>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "screens/binding_regions.h"
#include "screens/game_interface.h"
#include "screens/selection_change.h"
#include "world/world.h"

namespace {

using namespace changed_value;

constexpr size_t kNameEditChars = 259;
// Order pages below this one are sub-pages of their own.
constexpr int32_t kOrderSubPages = 4;

uint32_t Unsigned(int32_t value) { return static_cast<uint32_t>(value); }

// ---- Slot stores ----
void SlotTakesRow(ActionContext& c) { c.slotValue = RowValue(c); }
void SlotTakesValue(ActionContext& c) { c.slotValue = BindingValue::Number(Value(c)); }

void SlotTakesRowWithColumn(ActionContext& c) {
  c.ui.listColumn = Unsigned(RowColumn(c));
  SlotTakesRow(c);
}

// 865: the value, with the row's group beside it.
void SlotTakesValueAndGroup(ActionContext& c) {
  SlotTakesValue(c);
  c.slotWord = Unsigned(RowGroupValue(c));
}

// 859: the value; the slots that depend on it (9 and 11) start over.
void SlotTakesValueResettingDependents(ActionContext& c) {
  SlotTakesValue(c);
  c.ui.slotValues[9] = BindingValue::Number(0);
  c.ui.slotValues[11] = BindingValue::Number(0);
}

// 810: a department list's row keeps the slot's value; no row or a row of 0 clears it.
void DepartmentRowClick(ActionContext& c) {
  c.ui.listColumn = Unsigned(RowColumn(c));
  if (RowValue(c) == BindingValue::Number(0)) c.slotValue = BindingValue::Number(0);
}

// ---- Interface fields ----
void NameEdit(ActionContext& c) { c.ui.nameEditBuffer = Text(c).substr(0, kNameEditChars); }
void FocusEntry(ActionContext& c) { c.ui.focusEntry = RowValue(c); }
void ListViewMode(ActionContext& c) { c.ui.listViewMode = Unsigned(Value(c)); }

template <size_t Which>
void PanelValue(ActionContext& c) {
  c.ui.panelValues[Which] = Unsigned(Value(c));
}

void OrderSubPage(ActionContext& c) { c.ui.orderSubPage = Unsigned(Value(c)); }

// 607: the choice of the sub-page shown; a sub-page outside the four keeps none.
void OrderPageValue(ActionContext& c) {
  if (c.ui.orderSubPage < c.ui.orderPageValues.size()) c.ui.orderPageValues[c.ui.orderSubPage] = Unsigned(Value(c));
}

void OrderPage(ActionContext& c) {
  const int32_t page = Value(c);
  c.ui.orderPage = Unsigned(page);
  if (page >= 0 && page < kOrderSubPages) c.ui.orderSubPage = Unsigned(page);
}

// 815: a region list's pick becomes the focus region; the column tells the player's own region (or
// none) from another.
void FocusRegionPick(ActionContext& c) {
  const int32_t region = RowValue(c).NumberOr(0);
  if (region != 0 && Unsigned(region) != c.ui.focusRegion) c.ui.focusRegion = Unsigned(region);
  const uint32_t focus = c.ui.focusRegion;
  const bool own = focus == 0 || focus == Unsigned(binding_regions::LocalNumber(c.world));
  c.ui.listColumn = own ? 0 : 1;
}

// 873: a new row is the slot's value and the selected index.
void IndexRowPick(ActionContext& c) {
  c.ui.listColumn = 0;
  const BindingValue row = RowValue(c);
  if (row == c.slotValue) return;
  c.slotValue = row;
  c.ui.selectedIndex = row.NumberOr(0);
}

void IndexValuePick(ActionContext& c) {
  c.ui.selectedIndex = Value(c);
  c.slotValue = BindingValue::Number(Value(c));
}

// 1050, 1358: the order the next map click gives; the unit orders' list (1050) falls back on the
// player's default order without a row of its own.
void PendingOrder(ActionContext& c) { c.ui.Gui().pointerModes.pendingOrderKind = RowValue(c).NumberOr(0); }

void PendingOrderOrDefault(ActionContext& c) {
  const int32_t kind = RowValue(c).NumberOr(0);
  c.ui.Gui().pointerModes.pendingOrderKind = kind != 0 ? kind : Options().unitOrderDefault;
}

void TechnologyPick(ActionContext& c) { c.ui.selectedTechnology = c.boundNumber; }

// 808: a unit-type row picked for placing; no row, or a row of 0, ends the placement.
void PlacementTypePick(ActionContext& c) {
  const BindingValue row = RowValue(c);
  c.slotValue = row;
  const int32_t type = row.NumberOr(0);
  if (type != 0)
    c.ui.BeginUnitPlacement(type);
  else
    c.ui.CancelMapPointerMode();
}

constexpr BodyEntry kInterfaceSelectionBodies[] = {
    // The row value into the slot.
    {397, SlotTakesRow},
    {535, SlotTakesRow},
    {580, SlotTakesRow},
    {1605, SlotTakesRow},
    {1691, SlotTakesRow},
    {1692, SlotTakesRow},
    {1693, SlotTakesRow},
    {1770, SlotTakesRow},
    {1778, SlotTakesRow},
    {1779, SlotTakesRow},
    {2380, SlotTakesRow},
    {2381, SlotTakesRow},
    {2382, SlotTakesRow},
    {2383, SlotTakesRow},
    {940, SlotTakesRow},
    {813, SlotTakesRowWithColumn},
    // The value into the slot.
    {515, SlotTakesValue},
    {991, SlotTakesValue},
    {1093, SlotTakesValue},
    {1094, SlotTakesValue},
    {1096, SlotTakesValue},
    {1097, SlotTakesValue},
    {1098, SlotTakesValue},
    {1122, SlotTakesValue},
    {1123, SlotTakesValue},
    {1246, SlotTakesValue},
    {1580, SlotTakesValue},
    {1963, SlotTakesValue},
    {865, SlotTakesValueAndGroup},
    {859, SlotTakesValueResettingDependents},
    {810, DepartmentRowClick},
    // The controller's fields.
    {170, NameEdit},
    {1898, NameEdit},
    {177, FocusEntry},
    {1581, FocusEntry},
    {51, ListViewMode},
    {225, PanelValue<0>},
    {647, PanelValue<0>},
    {103, PanelValue<1>},
    {136, PanelValue<2>},
    {606, PanelValue<3>},
    {608, PanelValue<4>},
    {2319, PanelValue<5>},
    {532, OrderSubPage},
    {607, OrderPageValue},
    {2070, OrderPage},
    {815, FocusRegionPick},
    {873, IndexRowPick},
    {2066, IndexValuePick},
    {2268, TechnologyPick},
    {808, PlacementTypePick},
    {1050, PendingOrderOrDefault},
    {1358, PendingOrder},
};

}  // namespace

std::span<const BodyEntry> InterfaceSelectionBodies() { return kInterfaceSelectionBodies; }
