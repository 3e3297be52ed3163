#include "screens/unit_order_actions.h"

#include <cstdint>
#include <vector>

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "screens/detail_popups.h"
#include "screens/game_interface.h"
#include "screens/listed_deployment.h"
#include "screens/posted_commands.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/research_list.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

namespace code = command_code;

constexpr int kHexByteTargeting = 1, kHotspotTargeting = 4, kMeasureTargeting = 6, kDispatchTargeting = 7;
constexpr int kStopOrder = 250;
constexpr size_t kChosenOrderSlot = 47;  // the order a picked unit's next map click gives
constexpr uint8_t kOrderByteSwitch = 0x80, kOrderByteChanged = 0x40;
constexpr int32_t kOrderWord13Switch = 0x10000;

const CUnitList* BoundUnit(const ActionContext& c) { return c.boundPointer.As<CUnitList>(); }
int32_t UnitId(const CUnitList& unit) { return static_cast<int32_t>(unit.rec.id); }

// ---- Map commands waiting for a hex ----
void TargetHexByte(ActionContext& c) {
  MapPointerModes& modes = c.ui.Gui().pointerModes;
  modes.targetingSource = static_cast<int32_t>(c.ui.SelectedHex());
  modes.targetingValue = c.ui.selectedPlacedKind;
  c.ui.SetMapTargetingMode(kHexByteTargeting);
}

void TargetHotspot(ActionContext& c) { c.ui.SetMapTargetingMode(kHotspotTargeting); }

// 2189: the measure starts at the selected hex.
void TargetMeasure(ActionContext& c) {
  c.ui.Gui().pointerModes.targetingSource = static_cast<int32_t>(c.ui.SelectedHex());
  c.ui.SetMapTargetingMode(kMeasureTargeting);
}

void TargetDispatch(ActionContext& c) {
  if (c.Checked())
    c.ui.SetMapTargetingMode(kDispatchTargeting);
  else
    c.ui.CancelMapTargeting();
}

// ---- Orders ----
void StopSelection(ActionContext& c) {
  c.ui.OrderSelectedUnits(kStopOrder, 0, false, 0, false, 0, 0);
  c.ui.ClearSelection();
}

// 1890: the list's row is an order kind; none (0) orders nothing.
void OrderRowKind(ActionContext& c) {
  const int32_t kind = c.listObject != nullptr ? c.listObject->GetSelectedData().NumberOr(0) : 0;
  if (kind != 0) c.ui.OrderSelectionAtHex(kind, c.ui.SelectedHex());
}

// 1927: the target popup's pick: the order (the popup's open parameter) aimed at the unit picked,
// or at the hex for the row naming the order; the selection ends either way.
void OrderPickedTarget(ActionContext& c) {
  const BindingValue row = c.listObject != nullptr ? c.listObject->GetSelectedData() : BindingValue::Number(0);
  const CUnitList* target = row.As<CUnitList>();
  if (target != nullptr || row.NumberOr(0) != 0) {
    const int32_t kind = c.screen.openParam.NumberOr(0);
    c.ui.OrderSelectedUnits(kind, c.ui.SelectedHex(), false, target != nullptr ? target->rec.id : 0, false, 0, 0);
  }
  c.ui.ClearSelection();
}

void CancelSlotUnitOrders(ActionContext& c) {
  c.ui.ResetInterfaceModes();
  if (const CUnitList* unit = c.slotValue.As<CUnitList>())
    PostLocalCommand(c.world, code::kCancelOrders, {.a1 = UnitId(*unit)});
}

// ---- The bound unit ----
void SelectBoundUnitOnly(ActionContext& c) {
  c.ui.ResetInterfaceModes();
  if (const CUnitList* unit = BoundUnit(c)) c.ui.SelectUnit(unit->rec.id, true, false);
  c.ui.Gui().pointerModes.pendingOrderKind = c.ui.slotValues[kChosenOrderSlot].NumberOr(0);
}

void AddBoundUnitToSelection(ActionContext& c) {
  if (const CUnitList* unit = BoundUnit(c)) c.ui.SelectUnit(unit->rec.id, false, true);
}

void BoundUnitDetails(ActionContext& c) {
  const CUnitList* unit = BoundUnit(c);
  if (unit == nullptr) return;
  OpenDetailPopup(c.ui, kUnitDetailPopup, unit->rec.typeNumber);
}

// 1908: a unit type's build entry shows its type in the detail popup.
void EntryTypeDetails(ActionContext& c) {
  const CResearchList* entry = c.itemEntry.As<CResearchList>();
  if (entry != nullptr && entry->rec.kind == item_kind::kUnitType)
    OpenDetailPopup(c.ui, kUnitDetailPopup, static_cast<int32_t>(entry->rec.itemIndex));
}

// 1933: the switch bit of the unit's order byte 3 follows the box; an unchanged byte posts nothing.
void SwitchOrderByte(ActionContext& c) {
  const CUnitList* unit = BoundUnit(c);
  if (unit == nullptr) return;
  const uint8_t now = OrderByte(unit->rec.workingOrders, kOrderByte3);
  const uint8_t next = c.Checked() ? now | kOrderByteSwitch : now & ~kOrderByteSwitch;
  if (next != now)
    PostLocalCommand(c.world, code::kSetOrderByte3, {.a1 = UnitId(*unit), .a2 = next | kOrderByteChanged});
}

void SwitchOrderWord13(ActionContext& c) {
  const CUnitList* unit = BoundUnit(c);
  if (unit == nullptr) return;
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(c.world, code::kSetOrderMask13);
  command->rec.arg1 = UnitId(*unit);
  command->rec.arg2 = kOrderWord13Switch;
  command->rec.arg3 = c.Checked() ? 1 : 0;
  CGameCommand::Post(c.world, std::move(command), true);
}

void ReleaseBoundCarrier(ActionContext& c) {
  if (const CUnitList* unit = BoundUnit(c)) c.ui.ReleaseCarriedUnits(unit->rec.id);
}

// ---- Hot-key groups ----
void SelectSlotGroup(ActionContext& c) { c.ui.SelectGroupMembers(c.slotValue.NumberOr(0)); }
void DissolveSlotGroup(ActionContext& c) { c.ui.RenumberGroup(c.slotValue.NumberOr(0), 0); }

void SelectionToFreeGroup(ActionContext& c) {
  const std::vector<uint32_t> ids = c.ui.unitSelection.Selection();
  c.ui.AssignFreeGroup(ids, 0);
}

void SelectionLeavesGroups(ActionContext& c) {
  const std::vector<uint32_t> ids = c.ui.unitSelection.Selection();
  c.ui.SetGroupOfUnits(ids, 0);
}

// ---- Placement ----
void PlaceSelectedStructureType(ActionContext& c) {
  if (const CUnitList* unit = c.ui.selectedPlacedUnit) c.ui.BeginUnitPlacement(unit->rec.typeNumber);
}

void PlaceParameterType(ActionContext& c) {
  c.ui.OpenDepartment(c.ui.department, 3, 0);
  c.ui.BeginUnitPlacement(c.object.udef);
}

// ---- Hex commands at the selected hex (none without one) ----
template <uint32_t Code, int32_t Argument2>
void HexCommand(ActionContext& c) {
  if (const uint32_t hex = c.ui.SelectedHex(); hex != 0)
    PostLocalCommand(c.world, Code, {.a1 = c.ui.selectedPlacedKind, .a2 = Argument2, .hex = hex});
}

template <uint32_t Code>
void PlainHexCommand(ActionContext& c) {
  if (const uint32_t hex = c.ui.SelectedHex(); hex != 0) PostLocalCommand(c.world, Code, {.hex = hex});
}

// 1216, 1217: the hex's reserve units are asked onto the map (or back), then the hex builds.
template <int32_t Argument2>
void DeployAndBuild(ActionContext& c) {
  const uint32_t hex = c.ui.SelectedHex();
  if (hex == 0) return;
  ToggleDeploymentAtHex(c.world, hex);
  HexCommand<code::kHexBuild, Argument2>(c);
}

// ---- Ranked units of the panel's type ----
// 1254, 1255, 1257, 1258: a unit the ranking picked (RankUnitsOfType) is switched on or off (293)
// or builds (291) at its hex, the map centres on it, and the units of the panel's type (the
// binding slot's value) are ranked again. Nothing when the pick is gone or dead.
template <size_t Pick, uint32_t Code, int32_t Argument2>
void RankedUnitCommand(ActionContext& c) {
  const uint32_t id = c.ui.rankUnits[Pick];
  const CUnitList* unit = id != 0 ? c.world.FindUnitById(id) : nullptr;
  if (unit == nullptr || !unit->IsLive()) return;
  PostLocalCommand(c.world, Code, {.a1 = unit->rec.owner, .a2 = Argument2, .hex = unit->Position()});
  c.ui.CentreOnUnit(id, false, false);
  c.ui.RankUnitsOfType(LocalRegionIndex(c.world), c.slotValue.NumberOr(0));
}

constexpr BodyEntry kBodies[] = {
    {958, TargetHexByte},
    {1851, TargetHotspot},
    {2189, TargetMeasure},
    {2269, TargetDispatch},
    {1650, StopSelection},
    {1890, OrderRowKind},
    {1927, OrderPickedTarget},
    {1856, CancelSlotUnitOrders},
    {1361, SelectBoundUnitOnly},
    {1627, AddBoundUnitToSelection},
    {1861, BoundUnitDetails},
    {1908, EntryTypeDetails},
    {1933, SwitchOrderByte},
    {1934, SwitchOrderWord13},
    {1979, ReleaseBoundCarrier},
    {1892, SelectSlotGroup},
    {1893, DissolveSlotGroup},
    {1895, SelectionToFreeGroup},
    {1896, SelectionLeavesGroups},
    {1218, PlaceSelectedStructureType},
    {1855, PlaceParameterType},
    {1210, HexCommand<code::kHexActivate, 0>},
    {1211, HexCommand<code::kHexActivate, 1>},
    {1212, HexCommand<code::kHexUnitFlag30B, 1>},
    {1213, HexCommand<code::kHexUnitFlag30B, 0>},
    {1214, HexCommand<code::kHexBuild, 0>},
    {1215, HexCommand<code::kHexFacilityA, 0>},
    {1216, DeployAndBuild<0>},
    {1217, DeployAndBuild<1>},
    {1884, PlainHexCommand<code::kHexFlag29>},
    {1885, PlainHexCommand<code::kHexField>},
    {1254, RankedUnitCommand<kPickInReserve, code::kHexActivate, 0>},
    {1255, RankedUnitCommand<kPickFree, code::kHexActivate, 1>},
    {1257, RankedUnitCommand<kPickGeneral, code::kHexBuild, 0>},
    {1258, RankedUnitCommand<kPickTagged, code::kHexBuild, 0>},
};

}  // namespace

std::span<const BodyEntry> UnitOrderActions() { return kBodies; }
