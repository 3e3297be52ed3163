// What a click on the map does in game: selecting the player's units on a hex or under a band,
// ordering the selection to a hex, the map popups, and the map commands that wait for a hex.
#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/key_modifiers.h"
#include "gui/platform_object.h"
#include "mapview/hex_geometry.h"
#include "mapview/unit_draw_fields.h"
#include "platform/window_messages.h"
#include "screens/game_interface.h"
#include "screens/hex_units_seen.h"
#include "screens/posted_commands.h"
#include "screens/view_centre_selection.h"
#include "units/order_type_rules.h"
#include "units/unit_selection_rules.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/order_definition.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"
#include "world/view_centre.h"
#include "world/world.h"

namespace {

namespace code = command_code;

// Player settings: word 2 bits 0x1 (a single hex, or Shift, selects without the popup), 0x2 (a band
// selects without it), 0x4 (one unit selects without it); word 3 bit 0x800000 turns the Shift key's
// meaning round for the formation.
constexpr uint32_t kSelectStackWithoutPopup = 0x1;
constexpr uint32_t kSelectBandWithoutPopup = 0x2;
constexpr uint32_t kSelectSingleWithoutPopup = 0x4;
constexpr uint32_t kFormationMoveShift = 0x800000;
constexpr uint32_t kFormationMoveSpeed = 0x8000000;  // "bformationmovespeed:": a formation keeps together

constexpr int kDefaultOrder = -1;
constexpr int kMoveOrder = 1;
constexpr int kAttackOneOrder = 9;
constexpr int kAttackManyOrder = 11;
constexpr int kTagSelectionOnly = 251;
constexpr uint8_t kCentrePosition = 6;  // a structure's position byte: the hex's centre
constexpr char kTargetPopup[] = "POPUPMENUMAPT";
constexpr char kUnitPopup[] = "POPUPMENUMAPU";

std::optional<uint32_t> CellOfHex(const CWorld& world, uint32_t hex) {
  if (hex == 0) return std::nullopt;
  return CentreCellIndex(world.map, HexColumn(hex), HexRow(hex));
}

// The units standing on a hex that the local region sees (live, not structures, not carried), those
// of them the local region is at war with and the last such one, and whether a live structure
// stands at its centre.
struct HexTargets {
  int standing = 0;
  int enemies = 0;
  uint32_t lastEnemy = 0;
  bool structure = false;
};

HexTargets CountHexTargets(CWorld& world, uint32_t cell) {
  HexTargets found;
  const int local = LocalRegionIndex(world);
  const CRegion* localRegion = world.localRegion;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    // Read once, whole: the simulation thread sets and clears the flags while the window asks.
    const unit_draw::Snapshot seen = unit_draw::Read(unit);
    if (!seen.Live() || !VisibleToLocal(world, seen)) return true;
    if (unit_draw::Placed(seen.flags)) {
      found.structure |= seen.slot == kCentrePosition;
      return true;
    }
    if (unit_draw::Carried(seen.flags)) return true;
    ++found.standing;
    if (seen.owner != local && localRegion != nullptr &&
        localRegion->HasRelation(true, seen.owner, relation_mask::kAtWar)) {
      ++found.enemies;
      found.lastEnemy = unit.rec.id;
    }
    return true;
  });
  return found;
}

// Shift picks the units free for an order: the selection leaves out those at work and the aircraft
// back at their bases.
void KeepUnitsFreeForOrders(CWorld& world, UnitSelection& selection) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  selection.DropFromSelection([&](uint32_t id) {
    const CUnitList* unit = world.FindUnitById(id);
    return unit != nullptr && LeftOutOfShiftSelection(*unit);
  });
}

// The steps between a unit and a hex as the dispatch counts them: the columns apart (the shorter
// way round a wrapping map), plus the rows the column steps do not cover.
int DispatchDistance(const CWorld& world, const CUnitList& unit, uint32_t hex) {
  const int width = static_cast<int>(world.map.Width());
  const int unitColumn = unit.rec.column, unitRow = unit.rec.row;
  const int column = HexColumn(hex), row = HexRow(hex);
  int dx = std::abs(column - unitColumn);
  if (world.map.Wraps() && dx > width / 2) dx = width - dx;
  float dy = static_cast<float>(std::abs(row - unitRow));
  if ((column & 1) != (unitColumn & 1)) {
    dy = std::fabs(dy - 0.5f);
    const bool unitOdd = (unitColumn & 1) != 0;
    if ((unitOdd && row < unitRow) || (!unitOdd && row > unitRow)) dy += 1.0f;
  }
  const float distance = static_cast<float>(dx) + std::max(dy - static_cast<float>(dx) * 0.5f, 0.0f);
  return RoundHalfEven(distance);
}

// A unit the dispatch may send: the local region's own live unit of the dispatch type, standing
// free (not placed, not carried), not on hold, at full strength or more, of category 0 and without
// an order.
bool FreeForDispatch(const CUnitList& unit, int local) {
  constexpr uint16_t kDispatchType = 349;
  constexpr uint32_t kOrderBlocked = 1u << 30;
  const UnitOrders& orders = unit.rec.workingOrders;
  return unit.rec.owner == local && unit.IsLive() && !unit.IsStructure() && unit.rec.typeNumber == kDispatchType &&
         unit.rec.carrier == 0 && (unit.rec.flags & unit_flags::kCarried) == 0 && unit.rec.strength >= 1.0f &&
         unit.rec.category == 0 && orders.word[11] == 0 && orders.word[1] == 0 &&
         (orders.word[13] & kOrderBlocked) == 0 && (orders.word[12] & order_word12::kHold) == 0;
}

}  // namespace

// The nearest free unit of the dispatch type goes to the hex (command 356 for its owner); on equal
// distance the one earlier in the unit chain. Nothing when the pending order cannot aim at the hex.
void CGameInterface::DispatchNearestFreeUnit(CWorld& world, uint32_t hex) {
  const int local = LocalRegionIndex(world);
  const std::optional<uint32_t> cell = CellOfHex(world, hex);
  const int32_t orderKind = Gui().pointerModes.pendingOrderKind;
  const auto& interactionClass = Gui().mapView.hexInteractionClass;
  if (!cell || (interactionClass && interactionClass(local, world.map.Cell(*cell), orderKind) == 0)) return;
  uint32_t chosen = 0;
  int owner = 0;
  int best = 0;
  {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    world.ForEachUnit([&](CUnitList& unit) {
      if (!FreeForDispatch(unit, local)) return true;
      const int distance = DispatchDistance(world, unit, hex);
      if (chosen == 0 || distance < best) {
        chosen = unit.rec.id;
        owner = unit.rec.owner;
        best = distance;
      }
      return true;
    });
  }
  if (chosen == 0) return;
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(world, code::kIssueMoveOrder, owner);
  command->rec.arg0 = hex;
  command->rec.arg1 = static_cast<int32_t>(chosen);
  command->rec.arg2 = orderKind;
  command->rec.byte0 = 255;
  command->rec.byte1 = 0;
  CGameCommand::Post(world, std::move(command), true);
}

// The player's own mark on a hex for the planner: one per hex, with the five hotspot settings the
// interface edits (stored third, second, first, fourth, fifth).
void CGameInterface::AddPlayerHotspot(CWorld& world, uint32_t hex) {
  const int local = LocalRegionIndex(world);
  // The region's AI adds its own hotspots to the same list: the look and the addition are one step.
  std::lock_guard<std::recursive_mutex> hold(world.hotspots.Lock());
  if (world.hotspots.Find(local, hex) != nullptr) return;
  auto hotspot = std::make_unique<CHotspot>();
  HotspotRecord& rec = hotspot->rec;
  rec.position = hex;
  rec.refreshTick = world.gameState.currentTick;
  rec.owner = static_cast<uint8_t>(local);
  rec.level = static_cast<uint8_t>(hotspotSettings[2]);
  rec.groupSize = static_cast<uint8_t>(hotspotSettings[1]);
  rec.byte22 = static_cast<uint8_t>(hotspotSettings[0]);
  rec.requestKind = static_cast<uint8_t>(hotspotSettings[3]);
  rec.priorityStep = static_cast<uint8_t>(hotspotSettings[4]);
  world.hotspots.Add(local, std::move(hotspot));
}

void CGameInterface::SetMapTargetingMode(int mode) {
  ClearSelection();
  CGuiManager& manager = Gui();
  manager.pointerModes.targetingMode = mode;
  const bool firstStep = mode == 1 || mode == 3 || mode == 6;
  manager.mapView.mapOverlayDirty = firstStep;
  manager.pointerModes.targetingStep = firstStep ? 1 : 0;
}

void CGameInterface::HandleMapClick(uint32_t hex) {
  if (hex == 0) return;  // no hex under the pointer: the command keeps waiting
  CGuiManager& manager = Gui();
  MapPointerModes& modes = manager.pointerModes;
  CWorld& world = TheWorld();
  switch (modes.targetingMode) {
    case 1: {
      const uint32_t source = static_cast<uint32_t>(modes.targetingSource);
      PostLocalCommand(world, code::kSetHexUnitByte,
                       {.a1 = static_cast<int32_t>(hex), .a2 = modes.targetingValue, .hex = source});
      CancelMapTargeting();
      SetViewCenter(world, HexColumn(source), HexRow(source));
      break;
    }
    case 2:
      manager.RequestFullRefresh();
      break;
    case 3:
      PostLocalCommand(world, code::kSetOrderTargetHex, {.a1 = modes.targetingUnit, .hex = hex});
      CancelMapTargeting();
      break;
    case 4:
      AddPlayerHotspot(world, hex);
      CancelMapTargeting();
      break;
    case 5:
      CancelMapTargeting();
      break;
    case 7:
      DispatchNearestFreeUnit(world, hex);
      CancelMapTargeting();
      break;
    case 6:
      modes.targetingSource = static_cast<int32_t>(SelectedHex());
      break;
    default:
      break;
  }
}

std::vector<uint32_t> CGameInterface::BandCells() const {
  const CMapView& view = Gui().mapView;
  const HexMap& map = TheWorld().map;
  const int width = static_cast<int>(map.Width()), height = static_cast<int>(map.Height());
  if (width <= 0 || height <= 0) return {};
  const float left = std::min(view.bandStartX, view.bandStartX + view.bandExtentX);
  const float top = std::min(view.bandStartY, view.bandStartY + view.bandExtentY);
  const uint32_t first = MapHexAtMapPoint(left, top, width, height, map.Wraps());
  const uint32_t second = MapHexAtMapPoint(left + std::fabs(view.bandExtentX), top + std::fabs(view.bandExtentY), width,
                                           height, map.Wraps());
  if (first == 0 || second == 0) return {};
  int lastColumn = HexColumn(second);
  if (lastColumn < HexColumn(first) && map.Wraps()) lastColumn += width;
  std::vector<uint32_t> cells;
  for (int row = HexRow(first); row <= HexRow(second); ++row) {
    for (int column = HexColumn(first); column <= lastColumn; ++column) {
      const int wrapped = map.Wraps() ? WrapColumn(column, width) : column;
      cells.push_back(static_cast<uint32_t>(row * width + wrapped));
    }
  }
  return cells;
}

std::vector<uint32_t> CGameInterface::OwnUnitsOnSelectedHex() const {
  CWorld& world = TheWorld();
  const std::optional<uint32_t> cell = CellOfHex(world, SelectedHex());
  if (!cell) return {};
  return SelectableUnitsOnCells(world, std::span<const uint32_t>(&*cell, 1), LocalRegionIndex(world));
}

void CGameInterface::SelectUnitsAtCursor(int popupMode, int x, int y) {
  CWorld& world = TheWorld();
  const std::optional<uint32_t> cell = CellOfHex(world, SelectedHex());
  if (!cell) return;
  const bool ctrl = IsKeyHeld(VK_CONTROL), shift = IsKeyHeld(VK_SHIFT);
  const bool band = Gui().mapView.bandActive;
  const uint32_t settings = Options().flagWords[2];
  if (popupMode == -1) {
    if (ctrl)
      popupMode = 1;
    else if (band)
      popupMode = (settings & kSelectBandWithoutPopup) ? 1 : 0;
    else
      popupMode = (shift != ((settings & kSelectStackWithoutPopup) != 0)) ? 1 : 0;
  }
  const int local = LocalRegionIndex(world);
  // A click on a hex gathers the player's units there only when one of them stands free on it.
  std::vector<uint32_t> cells;
  if (band)
    cells = BandCells();
  else if (CountStandingUnitsSeen(world, *cell, local) > 0)
    cells.push_back(*cell);
  const std::vector<uint32_t> units = SelectableUnitsOnCells(world, cells, local);
  const bool offer = popupMode != 1 && !(units.size() == 1 && (settings & kSelectSingleWithoutPopup));
  if (!offer) {
    SelectUnitsOnCells(cells, ctrl);
    if (shift && !unitSelection.Empty()) {
      KeepUnitsFreeForOrders(world, unitSelection);
      unitSelection.MarkSelection();
      SummarizeSelection();
    }
    return;
  }
  // The popup lists the gathered units (the group list); its choice makes the selection.
  if (!ctrl) ClearSelection();
  if (units.empty()) return;
  for (uint32_t id : units) unitSelection.AddToGroup(id);
  Gui().OpenHapPopup(kUnitPopup, 0, x, y);
}

void CGameInterface::OrderSelectionAtHex(int kind, uint32_t hex) {
  if (unitSelection.Empty() || kind == 0) {
    ClearSelection();
    return;
  }
  if (kind == kTagSelectionOnly) {
    Gui().pointerModes.selectionFlags[3] = 1;
    return;
  }
  CWorld& world = TheWorld();
  const std::optional<uint32_t> cell = CellOfHex(world, hex);
  if (!cell) return;  // off the map: no order, the selection stays

  uint32_t targetUnit = 0;
  const OrderDefinition* order = FindOrderDefinition(kind);
  if (kind == kDefaultOrder) {
    const HexTargets found = CountHexTargets(world, *cell);
    kind = found.enemies >= 2 ? kAttackManyOrder : found.enemies == 1 ? kAttackOneOrder : kMoveOrder;
    if (found.enemies == 1) targetUnit = found.lastEnemy;
  } else if (order != nullptr && OrderAimsAtUnit(*order)) {
    // An order aimed at a unit asks which one when the hex offers a choice: the target popup gives
    // the order with the unit picked, and the selection waits for it.
    const HexTargets found = CountHexTargets(world, *cell);
    const bool choose = OrderNeedsUnit(*order)
                            ? found.enemies + (found.structure && OrderMayAimAtStructure(*order) ? 1 : 0) > 1
                            : found.standing - found.enemies >= 1;
    if (choose) {
      const PlatformPoint pointer = Platform().GetCursorPos();
      Gui().OpenHapPopup(kTargetPopup, kind, pointer.x, pointer.y);
      return;
    }
    if (!OrderNeedsUnit(*order))
      kind = kMoveOrder;
    else if (found.enemies == 1)
      targetUnit = found.lastEnemy;
  }
  const bool formation = IsKeyHeld(VK_SHIFT) == ((Options().flagWords[3] & kFormationMoveShift) != 0);
  const int32_t speed = formation && (Options().flagWords[3] & kFormationMoveSpeed) != 0
                            ? SlowestBaseSpeed(world, unitSelection.Selection())
                            : 0;
  OrderSelectedUnits(kind, hex, formation, targetUnit, false, 0, speed);
  ClearSelection();
}

void CGameInterface::OpenMapPopupMenu(int x, int y) {
  if (SelectedHex() != 0) Gui().OpenHapPopup("POPUPMENUMAP", 1, x, y);
}

void CGameInterface::OpenMapObjectPopup(int x, int y) {
  if (SelectedHex() != 0) Gui().OpenHapPopup("POPUPMENUMAPO", 0, x, y);
}
