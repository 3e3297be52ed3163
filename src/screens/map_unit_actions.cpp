#include "screens/map_unit_actions.h"

#include <mutex>
#include <optional>

#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "gui/ob_list_box.h"
#include "mapview/map_view.h"
#include "screens/game_interface.h"
#include "screens/posted_commands.h"
#include "screens/view_centre_selection.h"
#include "screens/working_copy_read.h"
#include "world/command_codes.h"
#include "world/hex_position.h"
#include "world/hotspots.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

namespace code = command_code;

// The two unit types the placement check boxes of the land screen place.
constexpr int kFirstCheckedPlacement = 21903;
constexpr int kSecondCheckedPlacement = 21904;
// The order flag the selection's check box switches, and the order-mask bit of a listed unit.
constexpr int kSelectionOrderFlag = 7;
constexpr int32_t kListedOrderMask = 0x2000;
constexpr uint8_t kHotspotUnchanged = 0x1;

bool Checked(const ActionContext& c) { return Cobjects::IsChecked(&c.object); }

uint32_t CapitalOf(const CRegion& region) {
  return ReadWorkingCopy(region, [](const RegionState& s) { return PackHexPosition(s.capitalX, s.capitalY); });
}

// A unit the binding holds, by reference or by id.
uint32_t UnitIdOf(const BindingValue& value) {
  if (const CUnitList* unit = value.As<CUnitList>()) return unit->rec.id;
  return static_cast<uint32_t>(value.NumberOr(0));
}

// 97: the bound region's capital.
void CentreOnBoundCapital(ActionContext& c) {
  if (c.boundRegion != nullptr) SelectAndCentreOnHex(c, CapitalOf(*c.boundRegion));
}

// 1473: the capital of the region a network slot plays.
void CentreOnSlotCapital(ActionContext& c) {
  if (c.boundNumber < 0 || static_cast<size_t>(c.boundNumber) >= c.world.netSlots.size()) return;
  const int region = c.world.netSlots[static_cast<size_t>(c.boundNumber)].region;
  if (const CRegion* played = region != 0 ? c.world.PlayerRegion(region) : nullptr)
    SelectAndCentreOnHex(c, CapitalOf(*played));
}

// 659: the slot's hex cell.
void CentreOnSlotCell(ActionContext& c) {
  const std::optional<uint32_t> cell = c.world.map.IndexOfCell(c.slotValue.As<HexCell>());
  const uint32_t width = c.world.map.Width();
  if (!cell || width == 0) return;
  c.ui.Gui().mapView.CentreOnHex(PackHexPosition(static_cast<int>(*cell % width), static_cast<int>(*cell / width)));
}

// 698: the slot's unit, at its destination with obUdef.
void CentreOnSlotUnit(ActionContext& c) {
  if (const uint32_t unit = UnitIdOf(c.slotValue); unit != 0) c.ui.CentreOnUnit(unit, false, c.object.udef != 0);
}

// 959: the bound unit's target when it has one, else the unit.
void CentreOnBoundUnitTarget(ActionContext& c) {
  if (const uint32_t unit = UnitIdOf(c.boundPointer); unit != 0) c.ui.CentreOnUnit(unit, false, true);
}

// 195: the list row's type (its obUdef) is placed next; no row ends the placement.
void PlaceListedType(ActionContext& c) {
  if (c.listObject == nullptr) return;
  const int32_t type = c.listObject->currentRow != nullptr ? c.listObject->currentRow->udef : 0;
  c.slotValue = BindingValue::Number(type);
  if (type != 0) return c.ui.BeginUnitPlacement(type);
  c.ui.CancelMapPointerMode();
}

template <int Type>
void PlaceFixedType(ActionContext& c) {
  if (Checked(c)) return c.ui.BeginUnitPlacement(Type);
  c.ui.CancelMapPointerMode();
}
void PlaceBoundType(ActionContext& c) {
  if (Checked(c)) return c.ui.BeginUnitPlacement(c.boundNumber);
  c.ui.CancelMapPointerMode();
}

void SelectionOrderFlag(ActionContext& c) { c.ui.SetOrderFlag(kSelectionOrderFlag, Checked(c)); }
void SelectionByMode(ActionContext& c) { c.ui.SelectByMode(c.object.GetValue()); }
void OrderAtHex(ActionContext& c) {
  if (c.boundNumber != 0) c.ui.OrderSelectionAtHex(c.boundNumber, kNoPosition);
}

// 599: the next (or previous) unit like the placed one.
void CyclePlacedUnit(ActionContext& c) {
  if (const CUnitList* unit = c.ui.selectedPlacedUnit) c.ui.CycleToNextUnit(unit->rec.id, c.object.udef != 0);
}

// 1485 / 1616: the bound unit's order-mask bit, or its orders cancelled.
void ListedUnitMask(ActionContext& c) {
  if (const uint32_t unit = UnitIdOf(c.boundPointer); unit != 0)
    PostLocalCommand(c.world, code::kSetOrderMask13,
                     {.a1 = static_cast<int32_t>(unit), .a2 = kListedOrderMask, .a3 = Checked(c) ? 1 : 0});
}
void CancelListedUnitOrders(ActionContext& c) {
  if (const uint32_t unit = UnitIdOf(c.boundPointer); unit != 0)
    PostLocalCommand(c.world, code::kCancelOrders, {.a1 = static_cast<int32_t>(unit)});
}

// 1347..1350: a setting a new hotspot takes; the bound region's hotspot on the selected hex takes
// it too and is marked changed (status bit 0 cleared). The player's hotspots are this interface's to
// change, as it adds them.
template <size_t Setting, uint8_t HotspotRecord::*Byte>
void HotspotSetting(ActionContext& c) {
  const int32_t value = c.object.GetValue();
  c.ui.hotspotSettings[Setting] = static_cast<uint32_t>(value);
  const int region = c.boundRegion != nullptr ? c.boundRegion->regionNumber : 0;
  std::lock_guard<std::recursive_mutex> hold(c.world.hotspots.Lock());
  if (CHotspot* hotspot = c.world.hotspots.Find(region, c.ui.SelectedHex())) {
    hotspot->rec.*Byte = static_cast<uint8_t>(value);
    hotspot->rec.hotspotFlags &= static_cast<uint8_t>(~kHotspotUnchanged);
  }
}

// 723: the department (tens) and sub-department (units) of obUdef, for the hovered placed unit.
void OpenForPlacedUnit(ActionContext& c) { c.ui.OpenDepartment(c.object.udef / 10, c.object.udef % 10, 0); }

constexpr BodyEntry kMapUnitBodies[] = {
    {97, CentreOnBoundCapital},
    {1473, CentreOnSlotCapital},
    {659, CentreOnSlotCell},
    {698, CentreOnSlotUnit},
    {959, CentreOnBoundUnitTarget},
    {195, PlaceListedType},
    {246, PlaceFixedType<kFirstCheckedPlacement>},
    {250, PlaceFixedType<kSecondCheckedPlacement>},
    {740, PlaceBoundType},
    {175, SelectionOrderFlag},
    {736, SelectionByMode},
    {1479, OrderAtHex},
    {599, CyclePlacedUnit},
    {1485, ListedUnitMask},
    {1616, CancelListedUnitOrders},
    {723, OpenForPlacedUnit},
    {1347, HotspotSetting<2, &HotspotRecord::level>},
    {1348, HotspotSetting<1, &HotspotRecord::groupSize>},
    {1349, HotspotSetting<0, &HotspotRecord::byte22>},
    {1350, HotspotSetting<3, &HotspotRecord::requestKind>},
};

}  // namespace

void SelectAndCentreOnHex(ActionContext& c, uint32_t hex) {
  if (hex == kNoPosition) return;
  SetViewCenter(c.world, HexColumn(hex), HexRow(hex));
  c.ui.Gui().mapView.CentreOnHex(c.ui.SelectedHex());
}

std::span<const BodyEntry> MapUnitActions() { return kMapUnitBodies; }
