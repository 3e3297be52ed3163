// Picking units: single units, listed units, a band over the map and hot-key groups. The window
// thread reads the units under the units lock (the simulation thread changes and frees them) and
// writes nothing of them.
#include <array>
#include <mutex>
#include <unordered_set>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "screens/listed_units.h"
#include "screens/view_centre_selection.h"
#include "units/unit_selection_rules.h"
#include "units/unit_shared_reads.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kSelectionFlagWords = 3;  // the first three words of the selection flags mark a selection

// The lock lasts as long as the returned object, so a caller must keep it in a named variable for
// the whole block that uses unit pointers. The mutex is recursive: a method that already holds it
// can call another that takes it on the same thread.
std::unique_lock<std::recursive_mutex> HoldUnits(CWorld& world) {
  return std::unique_lock<std::recursive_mutex>(world.Lock(WorldLock::kUnits));
}

// Placed means carrying the structure flag. Picks by id, by list and through SelectGroupMembers
// refuse such units.
bool IsPlaced(const CUnitList& unit) { return (unit_reads::Flags(unit) & unit_flags::kStructure) != 0; }
bool IsCarried(const CUnitList& unit) { return (unit_reads::Flags(unit) & unit_flags::kCarried) != 0; }

// The packed hex to centre on for a unit: its own, else its carrier's; 0 for neither.
uint32_t HexOrCarrierHex(CWorld& world, const CUnitList& unit) {
  // Position 0 means the unit is on no hex of its own. The caller holds the units lock, since both
  // the unit and its carrier are read here.
  const uint32_t own = unit_reads::Position(unit);
  if (own != 0) return own;
  const CUnitList* carrier = world.UnitByIdentity(LoadUnitField(unit.rec.carrier));
  return carrier != nullptr ? unit_reads::Position(*carrier) : 0;
}

}  // namespace

void CGameInterface::ClearSelection() {
  CGuiManager& manager = Gui();
  MapPointerModes& modes = manager.pointerModes;
  // Word 0 is set by AfterSelectionChange, so it tells whether a selection was in force. It has to
  // be read before the fill below zeroes it; without one, the modes and screens are left alone.
  if (modes.selectionFlags[0] != 0) {
    ResetInterfaceModes();
    manager.ScreenSet().InvalidateAll(false);
  }
  modes.selectionFlags.fill(0);
  manager.mapView.mapOverlayDirty = false;
  unitSelection.Clear();
  selectionTotals.fill(0.0f);
  EndRouteEditing();
}

void CGameInterface::SelectUnit(uint32_t unitId, bool clearFirst, bool openDepartment) {
  // The clearing comes before the unit is checked, so an id that is 0, gone or not selectable
  // still leaves the selection empty when clearFirst is set.
  if (clearFirst) ClearSelection();
  CWorld& world = TheWorld();
  bool picked = false;
  {
    const auto hold = HoldUnits(world);
    const CUnitList* unit = unitId != 0 ? world.FindUnitById(unitId) : nullptr;
    if (unit != nullptr && IsSelectableUnit(*unit, LocalRegionIndex(world)) && !IsPlaced(*unit)) {
      unitSelection.AddToGroup(unitId);
      unitSelection.AddToSelection(unitId);
      picked = true;
    }
  }
  // Runs after the block above has released the lock; the steps that read units take it again
  // themselves.
  if (picked) AfterSelectionChange(openDepartment);
}

void CGameInterface::SelectUnitRows(std::span<const uint32_t> unitIds) {
  CWorld& world = TheWorld();
  bool picked = false;
  {
    const auto hold = HoldUnits(world);
    const int local = LocalRegionIndex(world);
    for (uint32_t id : unitIds) {
      const CUnitList* unit = id != 0 ? world.FindUnitById(id) : nullptr;
      if (unit == nullptr || !IsSelectableUnit(*unit, local) || IsPlaced(*unit)) continue;
      // Both adds run for each unit, as |= does not short-circuit. Units already in both lists
      // leave picked false, so picking the same rows again refreshes nothing.
      picked |= unitSelection.AddToGroup(id);
      picked |= unitSelection.AddToSelection(id);
    }
  }
  if (picked) AfterSelectionChange(false);
}

void CGameInterface::SelectListedUnits(const Coblistbox& list, bool allRows) {
  CWorld& world = TheWorld();
  std::vector<int> groups;
  for (const BindingValue& value : list.SelectedRowValues(false)) {
    // Only rows bound to a number from 1 to 255 name a hot-key group; the fallback 0 passes over
    // the others.
    const int32_t number = value.NumberOr(0);
    if (number > 0 && IsGroupNumber(number)) groups.push_back(number);
  }
  // Every unit row counts as enabled for the all choice: the all row and the group rows carry no
  // unit, so the row walk passes over them.
  const std::vector<uint32_t> ids = ListedUnitIds(world, list, allRows);
  // Empties the working selection and its marks but keeps the group, so units picked earlier stay
  // in the group while the list's choice becomes the new selection.
  unitSelection.DropFromSelection([](uint32_t) { return true; });
  {
    const auto hold = HoldUnits(world);
    const int local = LocalRegionIndex(world);
    for (uint32_t id : ids) {
      const CUnitList* unit = world.FindUnitById(id);
      if (unit == nullptr || !IsSelectableUnit(*unit, local) || IsPlaced(*unit)) continue;
      unitSelection.AddToGroup(id);
      unitSelection.AddToSelection(id);
    }
  }
  for (int group : groups) SelectGroupMembers(group);
  // The unit department is not opened: the screens have none, and opening it lays the map view out
  // again, which moves the map under the pointer after a pick.
  if (!unitSelection.Empty()) {
    Gui().pointerModes.selectionFlags[1] = 1;
    AfterSelectionChange(false);
  }
}

void CGameInterface::SelectUnitsOnCells(std::span<const uint32_t> cells, bool add) {
  if (!add) ClearSelection();
  CWorld& world = TheWorld();
  // The ids are looked up again in SelectUnitRows, because a unit may be gone by then. Without
  // add, a band that holds no units just clears the selection.
  const std::vector<uint32_t> ids = SelectableUnitsOnCells(world, cells, LocalRegionIndex(world));
  SelectUnitRows(ids);
}

void CGameInterface::SelectGroupMembers(int group) {
  if (group <= 0 || !IsGroupNumber(group)) return;
  CWorld& world = TheWorld();
  {
    const int local = LocalRegionIndex(world);
    // Only units new to the group are selected: a member that was already in the group but had
    // left the working selection stays out of it.
    world.ForEachUnit([&](CUnitList& unit) {
      if (LoadUnitField(unit.rec.groupNumber) == group && IsSelectableUnit(unit, local) && !IsPlaced(unit) &&
          unitSelection.AddToGroup(unit.rec.id))
        unitSelection.AddToSelection(unit.rec.id);
      return true;
    });
  }
  if (!unitSelection.Group().empty()) AfterSelectionChange(true);
}

void CGameInterface::SelectGroupByKey(int group, bool add) {
  if (group <= 0 || !IsGroupNumber(group)) return;
  CGuiManager& manager = Gui();
  // Adding to a selection in force clears just the marks, so the group's units join the lists.
  // With no selection in force, add behaves like a plain press.
  if (add && manager.pointerModes.selectionFlags[0] != 0)
    unitSelection.ClearMarks();
  else
    ClearSelection();

  CWorld& world = TheWorld();
  uint32_t focusHex = 0;
  {
    const auto hold = HoldUnits(world);
    const int local = LocalRegionIndex(world);
    const CUnitList* focus = nullptr;
    world.ForEachUnit([&](CUnitList& unit) {
      if (LoadUnitField(unit.rec.groupNumber) != group || !IsSelectableUnit(unit, local)) return true;
      // Each unit once, however often its group is pressed: a unit listed twice would be ordered twice.
      unitSelection.AddToGroup(unit.rec.id);
      unitSelection.AddToSelection(unit.rec.id);
      // The first member found is the fallback, and each later one that is neither in reserve nor
      // carried replaces it. With A in reserve, B on the map, C carried and D on the map, the
      // focus ends as D; with A and C alone it stays A.
      if (focus == nullptr || (!IsInReserve(unit) && !IsCarried(unit))) focus = &unit;
      return true;
    });
    // Reserve units stay in the group but leave the working selection. Entries kept from an
    // earlier selection are checked here too.
    unitSelection.DropFromSelection([&](uint32_t id) {
      const CUnitList* unit = world.FindUnitById(id);
      return unit == nullptr || !IsSelectableUnit(*unit, local) || IsInReserve(*unit);
    });
    // The hex is copied out while the lock is held, because the focus pointer must not be used
    // once it is released.
    if (focus != nullptr) focusHex = HexOrCarrierHex(world, *focus);
  }
  if (!unitSelection.Group().empty()) AfterSelectionChange(true);

  const uint32_t now = manager.frameTick;
  // The same group pressed at tick 5000 and again at 5999 is a double press; at 6000 it is not.
  // The unsigned subtraction stays right when the clock wraps: from 4294967196 to 200 gives 300.
  const bool doublePress =
      unitSelection.lastGroupKey == group && now - unitSelection.lastGroupKeyTick < UnitSelection::kDoublePressMs;
  if (doublePress && focusHex != 0) {
    // The packed hex splits into its low and high 16 bits: 0x00050003 gives 3 and 5.
    SetViewCenter(world, static_cast<int16_t>(focusHex & 0xFFFF), static_cast<int16_t>(focusHex >> 16));
    manager.mapView.CentreOnHex(focusHex);
  }
  // Recorded on double presses as well, so a third quick press centres again.
  unitSelection.lastGroupKey = group;
  unitSelection.lastGroupKeyTick = now;
}

// Modes 0 to 2 rebuild the selection from the group: whole, without the selected types, or without
// the selected classes. Modes 3 to 7 add units from the world: same type, same type in view, same
// class, same class in view, or same hot-key group. Other numbers do nothing.
void CGameInterface::SelectByMode(int mode) {
  constexpr int kModes = 8;
  if (mode < 0 || mode >= kModes) return;
  CWorld& world = TheWorld();
  const CMapView& view = Gui().mapView;
  {
    const auto hold = HoldUnits(world);
    const int local = LocalRegionIndex(world);
    // What the selection holds: its unit types, and how many of its units each type class and each
    // hot-key group has.
    std::unordered_set<uint16_t> types;
    std::array<uint32_t, 256> classCounts{};
    std::array<uint32_t, UnitSelection::kGroups> groupCounts{};
    // Counted before any list changes, since the tests below must compare with the selection as it
    // was when the mode was chosen.
    for (uint32_t id : unitSelection.Selection()) {
      const CUnitList* unit = world.FindUnitById(id);
      if (unit == nullptr) continue;
      types.insert(unit_reads::TypeNumber(*unit));
      ++classCounts[unit->rec.typeClass];
      ++groupCounts[LoadUnitField(unit->rec.groupNumber)];
    }
    const auto dropFromGroup = [&](auto&& matches) {
      unitSelection.DropFromGroup([&](uint32_t id) {
        const CUnitList* unit = world.FindUnitById(id);
        return unit != nullptr && matches(*unit);
      });
    };
    // With units 1 and 2 of type 20 and unit 3 of type 31 in the group, and unit 1 selected, mode
    // 1 drops 1 and 2 and the selection becomes unit 3.
    if (mode == 1) dropFromGroup([&](const CUnitList& unit) { return types.contains(unit_reads::TypeNumber(unit)); });
    if (mode == 2) dropFromGroup([&](const CUnitList& unit) { return classCounts[unit.rec.typeClass] != 0; });
    if (mode <= 2) {
      unitSelection.ClearMarks();
      unitSelection.SelectionFromGroup();
    } else {
      const auto picks = [&](const CUnitList& unit) {
        const bool visible = view.IsHexVisible(unit_reads::Position(unit));
        switch (mode) {
          case 3:
            return types.contains(unit_reads::TypeNumber(unit));
          case 4:
            return types.contains(unit_reads::TypeNumber(unit)) && visible;
          case 5:
            return classCounts[unit.rec.typeClass] != 0;
          case 6:
            return classCounts[unit.rec.typeClass] != 0 && visible;
          default: {
            const uint8_t group = LoadUnitField(unit.rec.groupNumber);
            // Group 0 is no group, so selected units without one do not pull in the other
            // ungrouped units.
            return group != 0 && groupCounts[group] != 0;
          }
        }
      };
      world.ForEachUnit([&](CUnitList& unit) {
        if (!IsSelectableUnit(unit, local) || IsInReserve(unit) || (unit_reads::Flags(unit) & unit_flags::kBaseBound))
          return true;
        if (!picks(unit)) return true;
        unitSelection.AddToGroup(unit.rec.id);
        // Units with an order type of 1 or more join the group but are not added to the working
        // selection.
        const bool idle = static_cast<int32_t>(unit_reads::WorkingOrderWord(unit, order_word::kOrderType)) < 1;
        if (idle) unitSelection.AddToSelection(unit.rec.id);
        return true;
      });
    }
  }
  // Marks are rebuilt from the final selection, as MarkSelection only adds and would leave dropped
  // units marked.
  unitSelection.ClearMarks();
  unitSelection.MarkSelection();
  if (!unitSelection.Empty()) SummarizeSelection();
}

void CGameInterface::AfterSelectionChange(bool openDepartment) {
  // The filter holds a branch plus one, with 0 for no filter: 3 keeps branch 2, and 0 becomes -1,
  // which prunes by no branch. Outside the unit department it is reset, so an old filter cannot
  // thin the new pick.
  if (department != kUnitDepartment) unitBranchFilter = 0;
  PruneSelection(static_cast<int>(unitBranchFilter) - 1);
  CGuiManager& manager = Gui();
  MapPointerModes& modes = manager.pointerModes;
  modes.pendingOrderKind = Options().unitOrderDefault;
  for (int word = 0; word < kSelectionFlagWords; ++word) modes.selectionFlags[static_cast<size_t>(word)] = 1;
  manager.mapView.mapOverlayDirty = true;
  // Marks and summary follow the pruning so that they cover only the units that remain.
  unitSelection.MarkSelection();
  SummarizeSelection();
  if (openDepartment) {
    unitsDeptOpened = 1;
    OpenDepartment(kUnitDepartment, 2, 0);
  }
}

// A negative branch tests only that units still exist and are selectable. The group is not pruned.
void CGameInterface::PruneSelection(int branch) {
  CWorld& world = TheWorld();
  const auto hold = HoldUnits(world);
  const int local = LocalRegionIndex(world);
  unitSelection.DropFromSelection([&](uint32_t id) {
    const CUnitList* unit = world.FindUnitById(id);
    return unit == nullptr || !IsSelectableUnit(*unit, local) ||
           (branch >= 0 && LoadUnitField(unit->rec.branch) != branch);
  });
}

void CGameInterface::ReapplySelectionFlags() {
  unitSelection.ClearMarks();
  if (unitSelection.Empty()) return;
  unitSelection.MarkSelection();
  SummarizeSelection();
}

// Folds the live selected units into the values the department edits. Starting from kUnset, values
// 4, 4, 7 give 4, 4, kDiffers, and a further 4 leaves it at kDiffers.
void CGameInterface::SummarizeSelection() {
  SelectionOrderEdit& edit = unitSelection.orders;
  using E = SelectionOrderEdit;
  edit.commonOrderType = edit.commonTypeClass = edit.commonUnitType = E::kUnset;
  edit.commonIntensity = edit.commonTargetUnit = edit.commonSecondTarget = E::kUnset;
  edit.orderSettings.fill(E::kUnset);
  // All bits set is the neutral start for the ANDs below, and it stays so when no live unit is
  // seen.
  edit.orderMask = edit.orderFlags = ~0u;
  const auto share = [](int32_t& common, int32_t value) {
    if (common == E::kUnset)
      common = value;
    else if (common != value)
      common = E::kDiffers;
  };
  CWorld& world = TheWorld();
  {
    const auto hold = HoldUnits(world);
    for (uint32_t id : unitSelection.Selection()) {
      const CUnitList* unit = world.FindUnitById(id);
      if (unit == nullptr || !unit->IsLive()) continue;
      const UnitOrders& orders = unit->rec.workingOrders;
      share(edit.commonOrderType, static_cast<int32_t>(orders.word[order_word::kOrderType]));
      share(edit.commonTypeClass, unit->rec.typeClass);
      share(edit.commonUnitType, unit->rec.typeNumber);
      share(edit.commonTargetUnit, static_cast<int32_t>(orders.word[order_word::kTargetUnit]));
      share(edit.commonSecondTarget, static_cast<int32_t>(orders.word[order_word::kSecondUnit]));
      constexpr uint32_t kIntensitySet = 1u << 24;
      // A single unit without the intensity bit makes the whole selection count as differing, even
      // if the others agree.
      if (orders.word[order_word::kExtraFlags] & kIntensitySet)
        share(edit.commonIntensity, OrderByte43(orders));
      else
        edit.commonIntensity = E::kDiffers;
      // A bit survives only if each live unit has it: 0110 and 0011 leave 0010.
      edit.orderMask &= orders.word[order_word::kWord13];
      edit.orderFlags &= OrderByte(orders, kOrderByte3);
      for (int i = 0; i < E::kSettings; ++i)
        share(edit.orderSettings[static_cast<size_t>(i)], static_cast<int32_t>(OrderSetting(orders, i)));
    }
  }
  // The summary has just overwritten the edited values, so the change marks must fall with them;
  // edits not yet applied are dropped.
  edit.ordersDirty = edit.orderMaskChanged = edit.orderFlagsChanged = 0;
}

void CGameInterface::CentreOnUnit(uint32_t unitId, bool keepView, bool useDestination) {
  CWorld& world = TheWorld();
  uint32_t hex = 0;
  {
    const auto hold = HoldUnits(world);
    const CUnitList* unit = unitId != 0 ? world.FindUnitById(unitId) : nullptr;
    if (unit == nullptr) return;
    // A destination of 0 falls through to the unit's own hex, then its carrier's; if these are 0
    // too, the view does not move.
    if (useDestination) hex = unit_reads::WorkingOrderWord(*unit, order_word::kDestination);
    if (hex == 0) hex = HexOrCarrierHex(world, *unit);
  }
  if (hex == 0) return;
  // keepView skips only SetViewCenter; the map view is centred on the hex either way.
  if (!keepView) SetViewCenter(world, static_cast<int16_t>(hex & 0xFFFF), static_cast<int16_t>(hex >> 16));
  Gui().mapView.CentreOnHex(hex);
}
