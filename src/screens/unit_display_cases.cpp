// 423: the bound unit's label; 695: its position, as a list's row. 177, 1298, 1299, 1581, 1608: the units of the
// bound hex, of every region, by the kinds each list shows (1 field units, 2 placed units). 1056: the bound
// region's reserve of the chosen branch (with binding slot 96 set, on the selected hex only), hidden for the
// special branch; 976 its units of that branch on the map. 565, 566: the region's units of the chosen branch being
// built or refitted off the map (565 with binding slot 96 set: those on the view centre only).
// 2381: the units aboard carriers whose types carry a class-32 flag, by platform; 937 every unit
// aboard by platform (the bound unit's platform alone when a unit is bound), shown for the special
// branch only.
// 1926: the unit popup's list, the units a click on the map gathered, under an all row when there
// are two or more, the popup sized to its rows. 1927: the target popup's list, the enemy units of
// the bound hex under a row naming the order (the popup's open parameter). 818: the unit
// department's list of the player's units and hot-key groups; 2010 the selected units, or without a
// selection the player's units.
// 1525: the order types the selected units can take (list mode "obUdef"); 1526: those given on the
// bound hex.
#include "screens/unit_display_cases.h"

#include <optional>
#include <vector>

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "screens/panel_layout.h"
#include "screens/unit_labels.h"
#include "units/order_type_rules.h"
#include "units/unit_shared_reads.h"
#include "world/game_command.h"
#include "world/order_definition.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

void UnitLabel(DisplayCall& call) {
  if (call.sources.unit == nullptr) return;
  call.HandText(FormatLabel(call.context.world, call.sources.unit, false));
}

void UnitPosition(DisplayCall& call) {
  call.KeepText();
  if (call.views.list != nullptr && call.sources.unit != nullptr)
    FormatHexCoordinates(*call.views.list, unit_reads::Position(*call.sources.unit));
}

template <uint32_t FilterMask>
bool HexUnitList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return false;
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  if (!cell) return false;
  list->filterMask = FilterMask;
  CGameInterface& ui = call.context.ui;
  ui.boundRegion = -1;
  ui.FillUnitList(*list, cell, false, false);
  return true;
}

template <uint32_t FilterMask>
void HexUnits(DisplayCall& call) {
  HexUnitList<FilterMask>(call);
}

// A structure type being placed that stands for nothing on its own (flag 0x20, without 0x1000 or
// 0x40): the panel shows it instead of the hex's units.
bool PlacingBareStructure(const DisplayCall& call) {
  const MapPointerModes& modes = call.context.ui.Gui().pointerModes;
  const auto number = static_cast<size_t>(modes.placementUnitType);
  const std::vector<UnitType>& types = call.context.world.unitTypes;
  if (modes.placementMode == 0 || number >= types.size()) return false;
  constexpr uint32_t kBare = 0x20, kStandsAlone = unit_type_flags::kFixedScale | 0x40;
  const uint32_t flags = types[number].typeFlags;
  return (flags & kBare) != 0 && (flags & kStandsAlone) == 0;
}

// The hex panel's lists of field units (1298) and placed units (1299): the panel's lists are stacked
// again round what they hold.
template <uint32_t FilterMask>
void StackedHexUnits(DisplayCall& call) {
  constexpr bool kFieldUnits = FilterMask == 0x1;
  if (kFieldUnits && PlacingBareStructure(call)) {
    call.visible = false;
    return;
  }
  if (!HexUnitList<FilterMask>(call)) return;
  if (kFieldUnits) {
    call.visible = true;
    call.object.SetStateBit(object_state::kHidden, false);
  }
  LayoutStackedPanel(call.context.refreshed);
}

// Field units only, none bound to a base; 0x80 and the group option 0x4000 come with the selection
// panel's lists.
constexpr uint32_t kUnitPopupKinds = 0x40C1;
constexpr int32_t kAllUnitsRow = -1;
constexpr int32_t kPopupMargin = 8;

void UnitPopupList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  ui.boundRegion = LocalRegionIndex(call.context.world);
  list->filterMask = kUnitPopupKinds;
  ui.FillUnitList(*list, std::nullopt, false, false);
  CHap& screen = call.context.owner;
  if (list->RowCount() > 1)
    list->AddHapRow(0, 0, FindHap(screen.List(), "POPUPMENUMAPU_A"), BindingValue::Number(kAllUnitsRow), true, true,
                    true);
  // The rows keep their own width (width 0), and the popup closes round them with its margin; a
  // width taken from the popup itself would shrink it at every refresh.
  Cobjects* root = screen.root;
  list->FillFromArray(root, 0, false, 0);
  if (root != nullptr && root == list->parent) {
    root->rect[2] += kPopupMargin;
    root->rect[3] += kPopupMargin;
  }
}

// The target popup's list (1927): the units of the hex the order (the popup's open parameter) may
// aim at, under a row naming the order that stands for the hex itself.
constexpr uint32_t kOrderTargets = 0x48;
constexpr uint32_t kHeadRowFlags = 0x200001;

void TargetList(DisplayCall& call) {
  if (!HexUnitList<kOrderTargets>(call)) return;
  const OrderDefinition* order = FindOrderDefinition(call.context.owner.openParam.NumberOr(0));
  const char* name = order != nullptr ? order->displayText.c_str() : "";
  if (Cobstring* row = call.views.list->AddTextRowCopy(name, BindingValue::Number(kAllUnitsRow), 0, 0, true, true))
    row->flags |= kHeadRowFlags;
}

// 818: the unit department's list of the player's units, grouped, with the hot-key groups.
constexpr uint32_t kUnitIndexKinds = 0xF4;

void UnitIndexList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  ui.boundRegion = LocalRegionIndex(call.context.world);
  list->filterMask = kUnitIndexKinds;
  ui.FillUnitIndexList(*list, true, false);
}

// 2010: the units of the map selection while one is in force, else the player's units, active and
// idle (checked, of the chosen branch only); an empty binding slot takes the list's first picked unit, which
// becomes the hovered unit.
constexpr uint32_t kSelectedUnitKinds = 0x81;
constexpr uint32_t kListFlagCleared = 0x10;
constexpr uint32_t kActiveAndIdleUnits = 0x60, kChosenBranchOnly = 0x1;  // the index list's filter bits

void SelectionOrIndexList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  list->flags &= ~kListFlagCleared;
  if (!ui.unitSelection.Empty()) {
    list->filterMask = kSelectedUnitKinds;
    ui.FillUnitList(*list, std::nullopt, false, false);
  } else {
    list->filterMask = kActiveAndIdleUnits | (Cobjects::IsChecked(&call.object) ? kChosenBranchOnly : 0);
    ui.FillUnitIndexList(*list, false, false);
  }
  BindingValue& slotValue = ui.slotValues[static_cast<size_t>(call.sources.slot)];
  if (slotValue == BindingValue::Number(0)) {
    slotValue = list->GetFirstSelectedData();
    ui.hoveredUnit = slotValue.As<CUnitList>();
  }
  ui.quickFilterIndex = 0;
}

constexpr uint32_t kReserveOfBranch = 0x41;
constexpr uint32_t kFieldOfBranch = 0x21;
constexpr uint32_t kOnSelectedHex = 0x2;
constexpr size_t kHexOnlySlot = 96;

// The defence department's special branch lists unit types, not units: the reserve list hides.
constexpr int32_t kSpecialBranch = 3;

// The units of the chosen branch of those kinds, by class; with binding slot 96 set, on the
// selected hex only.
void BranchUnitList(CGameInterface& ui, Coblistbox& list, uint32_t kinds) {
  list.filterMask = kinds;
  if (ui.slotValues[kHexOnlySlot] != BindingValue::Number(0)) list.filterMask |= kOnSelectedHex;
  ui.FillOfferUnitList(list, true, false, nullptr, nullptr);
}

void ReserveList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  CGameInterface& ui = call.context.ui;
  call.visible = ui.branchFilter < kSpecialBranch;
  if (list != nullptr && call.visible) BranchUnitList(ui, *list, kReserveOfBranch);
}

void FieldList(DisplayCall& call) {
  if (call.views.list != nullptr) BranchUnitList(call.context.ui, *call.views.list, kFieldOfBranch);
}

// The reserve's units not ready yet, grouped refitting and being built; with HexOnlyMode, on the
// selected hex alone while binding slot 96 is set.
constexpr uint32_t kNotReadyUnits = 0x1;
constexpr uint32_t kNotReadyOnViewCentre = 0x2;

template <bool HexOnlyMode>
void NotReadyList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  const bool hexOnly = HexOnlyMode && ui.slotValues[kHexOnlySlot] != BindingValue::Number(0);
  list->filterMask = hexOnly ? kNotReadyOnViewCentre : kNotReadyUnits;
  ui.FillReserveUnitList(*list, true, false);
}

// The units aboard carriers, grouped by platform (FillCarriedUnitList): 2381 those of the types
// flagged for it (0x200) on all five platforms; 937, in the special branch's view, those of the first
// four platforms, or of the bound unit's category alone. The platform group 937 has open is kept as
// the controller's defence open group, as the defence detail list keeps its own.
constexpr uint32_t kFlaggedOnAllPlatforms = 0x21F;
constexpr uint32_t kFirstFourPlatforms = 0xF;

void FlaggedCargoList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = kFlaggedOnAllPlatforms;
  call.context.ui.FillCarriedUnitList(*list, true, false);
}

void PlatformCargoList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  CGameInterface& ui = call.context.ui;
  call.visible = ui.branchFilter == kSpecialBranch;
  if (list == nullptr || !call.visible) return;
  const CUnitList* unit = call.sources.unit;
  list->filterMask = unit != nullptr ? 1u << LoadUnitField(unit->rec.category) : kFirstFourPlatforms;
  ui.FillCarriedUnitList(*list, true, false);
  ui.panelValues[CGameInterface::kDefenceOpenGroupPanel] = static_cast<uint32_t>(list->OpenGroup() - 1);
}

void SelectionOrderTypes(DisplayCall& call) {
  if (call.views.list != nullptr) call.context.ui.FillOrderTypeList(*call.views.list, call.object.udef);
}

void HexOrderTypes(DisplayCall& call) {
  if (call.views.list == nullptr) return;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? call.context.world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  call.context.ui.FillHexOrderTypeList(*call.views.list, cell);
}

constexpr CaseEntry kCases[] = {
    {177, HexUnits<0x1>},         {423, UnitLabel},
    {1298, StackedHexUnits<0x1>}, {1299, StackedHexUnits<0x2>},
    {1608, HexUnits<0x2>},        {695, UnitPosition},
    {1056, ReserveList},          {1525, SelectionOrderTypes},
    {1526, HexOrderTypes},        {1926, UnitPopupList},
    {1927, TargetList},           {818, UnitIndexList},
    {1581, HexUnits<0x41>},       {2010, SelectionOrIndexList},
    {565, NotReadyList<true>},    {566, NotReadyList<false>},
    {937, PlatformCargoList},     {2381, FlaggedCargoList},
};

// The branch's units on the map, a list of the defence department's.
constexpr CaseEntry kFieldCases[] = {
    {976, FieldList},
};

}  // namespace

std::span<const CaseEntry> UnitDisplayCases() { return kCases; }
std::span<const CaseEntry> FieldUnitDisplayCases() { return kFieldCases; }
