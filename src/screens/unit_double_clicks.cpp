/*
 * Turns a double click on a list row into a detail popup, a map move, a new selection or an order.
 * UnitDoubleClicks hands out kBodies, which pairs action numbers with handlers, and one handler
 * may serve several numbers. The handlers read the clicked row through Row, whose value is either
 * a plain number or a pointer to a record, and do nothing when it doesn't suit them. Handlers that
 * need a unit get it from LiveRowUnit.
 */
#include "screens/unit_double_clicks.h"

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "mapview/map_view.h"
#include "screens/detail_popups.h"
#include "screens/find_unit_at_hex.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "screens/view_centre_selection.h"
#include "units/order_type_rules.h"
#include "world/order_definition.h"
#include "world/research_list.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

// Index into the interface's slotValues, where DepartmentRow finds the order kind it makes
// pending.
constexpr size_t kChosenOrderSlot = 47;
constexpr uint32_t kOrderAtOnce = 0x4;  // an order record's first word: given without a map click

// Without a list object the value is the number 0, which the number handlers read as "nothing
// picked".
BindingValue Row(const ActionContext& c) {
  return c.listObject != nullptr ? c.listObject->GetSelectedData() : BindingValue::Number(0);
}
const CUnitList* RowUnit(const ActionContext& c) { return Row(c).As<CUnitList>(); }

// A unit the world still holds alive: a row may outlive the unit it was filled with.
const CUnitList* LiveRowUnit(const ActionContext& c) {
  const CUnitList* unit = RowUnit(c);
  // The id must lead back to this very object. An id that finds nothing, or another unit, gives
  // null.
  return unit != nullptr && c.world.FindUnitById(unit->rec.id) == unit ? unit : nullptr;
}

void CentreOnCell(ActionContext& c, const HexCell* cell) {
  const std::optional<uint32_t> index = c.world.map.IndexOfCell(cell);
  // A pointer that is no cell of the current map has no index, and the view then stays where it
  // is.
  if (!index) return;
  const uint32_t width = c.world.map.Width();
  // The index counts cells row by row: on a map 100 wide, index 205 is column 5 (205 % 100) of row
  // 2 (205 / 100).
  SetViewCenter(c.world, static_cast<int>(*index % width), static_cast<int>(*index / width));
  c.ui.Gui().mapView.CentreOnHex(c.ui.SelectedHex());
}

void TypeDetails(ActionContext& c) {
  const int32_t type = Row(c).NumberOr(0);
  if (type != 0) OpenDetailPopup(c.ui, kUnitDetailPopup, type);
}

void UnitDetails(ActionContext& c) {
  const CUnitList* unit = LiveRowUnit(c);
  if (unit == nullptr) return;
  c.ui.CentreOnUnit(unit->rec.id, false, false);
  OpenDetailPopup(c.ui, kUnitDetailPopup, unit->rec.typeNumber);
}

void MissionDetails(ActionContext& c) {
  const int32_t mission = Row(c).NumberOr(0);
  if (mission != 0) OpenDetailPopup(c.ui, kMissionDetailPopup, mission);
}

// A row's record with a unit-type number: a region's build entry of a unit type, or a unit alive.
int32_t RowRecordType(const ActionContext& c) {
  // A build entry of another kind gives 0 here and is not tried as a unit, so its double click
  // opens nothing.
  if (const CResearchList* entry = Row(c).As<CResearchList>())
    return entry->rec.kind == item_kind::kUnitType ? static_cast<int32_t>(entry->rec.itemIndex) : 0;
  const CUnitList* unit = LiveRowUnit(c);
  return unit != nullptr ? unit->rec.typeNumber : 0;
}

// The popup's name is a template argument, so that each instance fits the table's plain handler
// signature.
template <const char* Popup>
void RecordTypeDetails(ActionContext& c) {
  if (const int32_t type = RowRecordType(c); type != 0) OpenDetailPopup(c.ui, Popup, type);
}

void CentreOnHexRow(ActionContext& c) {
  if (const HexCell* cell = Row(c).As<HexCell>()) CentreOnCell(c, cell);
}

void CentreOnUnitRow(ActionContext& c) {
  if (const CUnitList* unit = LiveRowUnit(c)) c.ui.CentreOnUnit(unit->rec.id, false, false);
}

// 810: a structure's row picks it on its hex once the map is centred there.
void CentreAndPickStructure(ActionContext& c) {
  const CUnitList* unit = LiveRowUnit(c);
  if (unit == nullptr) return;
  c.ui.CentreOnUnit(unit->rec.id, false, false);
  FindUnitAtHex(c.ui, c.world, unit->rec.positionByte);
}

void CentreAndSelect(ActionContext& c) {
  const CUnitList* unit = LiveRowUnit(c);
  if (unit == nullptr) return;
  c.ui.CentreOnUnit(unit->rec.id, false, false);
  c.ui.SelectUnit(unit->rec.id, true, true);
}

void DepartmentRow(ActionContext& c) {
  if (c.listObject == nullptr) return;
  switch (c.listObject->contentKind) {
    case list_content::kHexes:
      CentreOnHexRow(c);
      break;
    case list_content::kUnits:
      if (const CUnitList* unit = LiveRowUnit(c)) {
        c.ui.CentreOnUnit(unit->rec.id, false, false);
        c.ui.ResetInterfaceModes();
        c.ui.SelectUnit(unit->rec.id, true, false);
        // Written last, so that neither the reset of the modes nor the selection can overwrite it.
        // A slot without a number gives 0.
        c.ui.Gui().pointerModes.pendingOrderKind = c.ui.slotValues[kChosenOrderSlot].NumberOr(0);
      }
      break;
    default:
      break;
  }
}

void UnitOrGroupRow(ActionContext& c) {
  if (c.listObject == nullptr) return;
  // Relies on the order of the content kinds: those below kHotKeyGroups are handled as unit rows,
  // the rest as group numbers.
  if (c.listObject->contentKind < list_content::kHotKeyGroups)
    CentreOnUnitRow(c);
  else
    c.ui.SelectGroupMembers(Row(c).NumberOr(0));
}

void OrderKindRow(ActionContext& c) {
  const int32_t kind = Row(c).NumberOr(0);
  if (kind == 0) return;
  MapPointerModes& modes = c.ui.Gui().pointerModes;
  modes.pendingOrderKind = kind;
  const OrderDefinition* order = FindOrderDefinition(kind);
  // A kind without a definition counts as not at once, so it waits for a map click unless
  // selectionFlags[3] is set.
  const bool atOnce = order != nullptr && (order->orderWord & kOrderAtOnce) != 0;
  // The kind stays pending even when the order is given here, with hex 0 in place of a clicked
  // one.
  if (modes.selectionFlags[3] != 0 || atOnce) c.ui.OrderSelectionAtHex(kind, 0);
}

constexpr BodyEntry kBodies[] = {
    {397, TypeDetails},
    {535, TypeDetails},
    {1692, TypeDetails},
    {565, UnitDetails},
    {976, UnitDetails},
    {1581, UnitDetails},
    {1693, UnitDetails},
    {1926, UnitDetails},
    {1778, MissionDetails},
    {1779, RecordTypeDetails<kMissionDetailPopup>},
    {934, RecordTypeDetails<kUnitDetailPopup>},
    {935, RecordTypeDetails<kUnitDetailPopup>},
    {1094, RecordTypeDetails<kUnitDetailPopup>},
    {1636, RecordTypeDetails<kUnitDetailPopup>},
    {86, CentreOnHexRow},
    {811, CentreOnHexRow},
    {2010, CentreOnUnitRow},
    {810, CentreAndPickStructure},
    {1756, CentreAndSelect},
    {816, DepartmentRow},
    {818, UnitOrGroupRow},
    {1050, OrderKindRow},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const BodyEntry> UnitDoubleClicks() { return kBodies; }
