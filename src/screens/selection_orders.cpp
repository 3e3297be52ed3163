// The selection's orders and order settings as game commands. The units are read under the units
// lock into the commands to post, and the commands are posted after the lock is let go (a post takes
// the command-queue lock, which comes before the units lock).
#include <memory>
#include <mutex>
#include <span>
#include <unordered_set>
#include <vector>

#include "screens/game_interface.h"
#include "units/route_waypoints.h"
#include "units/unit_selection_rules.h"
#include "units/unit_shared_reads.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/view_centre.h"
#include "world/world.h"

namespace {

namespace code = command_code;

// A `kind` with this value takes its own path in OrderSelectedUnits and never reaches a move
// order's arg2.
constexpr int kStopOrder = 250;
constexpr uint8_t kNoStance = 255;
constexpr uint32_t kStopFlags = 2;  // command 337's order kinds for a stopped unit of category 1
constexpr uint8_t kStoppedCategory = 1;
constexpr uint8_t kFormationFreeBranch = 1;  // units of this branch all go to the target itself
// Added where the whole mask is sent (SaveDefaultOrders, ApplyOrdersToAllUnits); the bit-by-bit
// merge in OrderSelectedUnits does not add it.
constexpr uint32_t kMaskWordSet = 0x80000000u;
constexpr uint32_t kOrderFlagsDefault = 15;
constexpr uint32_t kEditedFlagsBit = 0x40;
constexpr uint32_t kKeepsOrdersBit = 1u << 29;  // word 13: the unit keeps its own settings
constexpr int32_t kReleasedByte43 = 255;
constexpr int32_t kReleasedKinds = 0x4000000;  // order word 11: let go by the carrier

using Commands = std::vector<std::unique_ptr<CGameCommand>>;

// Builds a command without posting it, so it can be called while the units lock is held; PostAll
// sends the batch later. arg1 is the unit's id, and the meaning of arg2 and arg3 depends on the
// code.
std::unique_ptr<CGameCommand> UnitCommand(CWorld& world, uint32_t commandCode, uint32_t unitId, int32_t a2 = 0,
                                          int32_t a3 = 0) {
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, commandCode);
  command->rec.arg1 = static_cast<int32_t>(unitId);
  command->rec.arg2 = a2;
  command->rec.arg3 = a3;
  return command;
}

// Call it only after the units lock's scope has ended. Commands go out in the order they were
// gathered, which puts a unit's settings before its move order and its route after it. The
// pointers are moved out, so the vector holds only nulls afterwards.
void PostAll(CWorld& world, Commands& commands) {
  for (std::unique_ptr<CGameCommand>& command : commands) CGameCommand::Post(world, std::move(command), true);
}

// A packed hex moved by whole columns and rows.
uint32_t MovedHex(uint32_t hex, int dx, int dy) {
  // The column is the low half and the row the high half, each sign-extended before adding.
  // 0x00050003 (column 3, row 5) moved by (2, -1) becomes column 5, row 4. Nothing here checks the
  // result against the map's edges.
  return PackCentre(static_cast<int16_t>(hex & 0xFFFF) + dx, static_cast<int16_t>(hex >> 16) + dy);
}

// The sixteen settings packed two bits each; a setting that is not one value (the selection
// disagrees, or none was seen) keeps its bits of `base`.
uint32_t PackSettings(const SelectionOrderEdit& edit, uint32_t base) {
  uint32_t packed = base;
  for (int i = 0; i < SelectionOrderEdit::kSettings; ++i) {
    const int32_t value = edit.orderSettings[static_cast<size_t>(i)];
    if (value < 0) continue;
    // The value is cut to two bits so that it cannot spill into its neighbour. With base 0xE,
    // setting 0 at 1 and the others negative, bits 0-1 change from 2 to 1 and the result is 0xD.
    packed = (packed & ~(0x3u << (2 * i))) | ((static_cast<uint32_t>(value) & 0x3u) << (2 * i));
  }
  return packed;
}

uint32_t DefaultSettingsWord(CWorld& world) {
  const CRegion* local = world.localRegion;
  if (local == nullptr) return 0;
  // The region's working copy has its own lock, held just for this read and released before the
  // caller posts or takes the units lock.
  std::lock_guard<std::recursive_mutex> hold(local->WorkingCopyLock());
  return local->working.defaultOrderSettings;
}

// The waypoints of a route laid out for the order toward `orderHex`, each moved as the unit's own
// target was moved from it (the formation kept), for the unit's owner.
std::unique_ptr<CGameCommand> RouteCommand(CWorld& world, const CUnitList& unit, std::span<const uint32_t> via,
                                           uint32_t target, uint32_t orderHex) {
  // The shift is zero when the unit goes to the order's own hex. For an order to (10, 10) and a
  // unit target of (12, 9) it is (2, -1), so a waypoint at (6, 7) becomes (8, 6) for this unit.
  const int dx = static_cast<int16_t>(target & 0xFFFF) - static_cast<int16_t>(orderHex & 0xFFFF);
  const int dy = static_cast<int16_t>(target >> 16) - static_cast<int16_t>(orderHex >> 16);
  std::vector<uint32_t> moved;
  for (uint32_t hex : via) moved.push_back(MovedHex(hex, dx, dy));
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(world, code::kSetRouteWaypoints, unit.rec.owner);
  command->rec.arg1 = static_cast<int32_t>(unit.rec.id);
  command->SetPayload(RouteWaypointsPayload(moved));
  return command;
}

}  // namespace

// Gathers the commands unit by unit under the units lock: either a cancel, or the edited settings
// followed by a move order (with its route) or a settings confirmation, then an intensity if the
// speed yields one. With `settingsOnly` the target, the formation and the route have no effect on
// what is sent.
void CGameInterface::OrderSelectedUnits(int kind, uint32_t targetHex, bool keepFormation, uint32_t targetUnitId,
                                        bool settingsOnly, uint8_t orderByte, int32_t speed) {
  if (unitSelection.Empty()) return;
  CWorld& world = TheWorld();
  const SelectionOrderEdit& edit = unitSelection.orders;
  Commands commands;
  {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    const int local = LocalRegionIndex(world);
    const CUnitList* lead = world.FindUnitById(unitSelection.Selection().front());
    const uint32_t leadHex = lead != nullptr ? StandingHex(world, *lead) : 0;
    int dx = 0;
    int dy = 0;
    // Without a standing hex for the first selected unit there is no offset to keep, so every unit
    // gets the target hex itself.
    if (leadHex == 0) {
      keepFormation = false;
    } else {
      // The first unit's way to the target is applied to each unit's own hex. From (10, 10) to
      // (14, 8) it is (4, -2), so a unit standing at (11, 12) is sent to (15, 10).
      dx = static_cast<int16_t>(targetHex & 0xFFFF) - static_cast<int16_t>(leadHex & 0xFFFF);
      dy = static_cast<int16_t>(targetHex >> 16) - static_cast<int16_t>(leadHex >> 16);
    }
    // Must be read before EndRouteEditing below, which clears the waypoints. A stop or a settings
    // change sends no route.
    const std::vector<uint32_t> via = kind == kStopOrder || settingsOnly ? std::vector<uint32_t>{} : RouteVia();
    for (uint32_t id : unitSelection.Selection()) {
      const CUnitList* unit = world.FindUnitById(id);
      // A unit that died or changed hands since it was picked is no longer the player's to order.
      if (unit == nullptr || !IsSelectableUnit(*unit, local)) continue;
      const UnitOrders& orders = unit->rec.workingOrders;
      const uint32_t standing = StandingHex(world, *unit);
      uint32_t target = targetHex;
      if (keepFormation && unit->rec.branch != kFormationFreeBranch && standing != 0)
        target = MovedHex(standing, dx, dy);

      // A stop ends here for the unit: pending setting edits and the speed are not sent with it.
      if (kind == kStopOrder) {
        commands.push_back(UnitCommand(world, code::kCancelOrders, id));
        const bool carried = (unit_reads::Flags(*unit) & unit_flags::kCarried) != 0;
        if (unit->rec.category == kStoppedCategory && !IsInReserve(*unit) && !carried)
          commands.push_back(UnitCommand(world, code::kAddOrderFlags, id, kStopFlags, 0));
        continue;
      }
      if (edit.ordersDirty != 0) {
        if (edit.orderMaskChanged != 0) {
          const uint32_t word13 = orders.word[order_word::kWord13];
          // Only the bits the player touched come from the edit; the others stay as the unit has
          // them, so a mixed selection keeps its differences. Mask 0110 with changed bits 0011
          // over a unit's 1001 gives 1010. A unit that already matches gets no command.
          const uint32_t mask = (edit.orderMask & edit.orderMaskChanged) | (word13 & ~edit.orderMaskChanged);
          if (mask != word13)
            commands.push_back(UnitCommand(world, code::kSetOrderWord13, id, static_cast<int32_t>(mask)));
        }
        if (edit.orderFlagsChanged != 0) {
          const uint32_t byte3 = OrderByte(orders, kOrderByte3);
          const uint32_t flags =
              ((edit.orderFlags & edit.orderFlagsChanged) | (byte3 & ~edit.orderFlagsChanged)) & 0xFF;
          if (flags != byte3)
            commands.push_back(UnitCommand(world, code::kSetOrderByte3, id, static_cast<int32_t>(flags)));
        }
        // Settings have no changed mask: once the edit is dirty, every setting that is not
        // negative goes to each unit that differs from it. A negative one marks a selection that
        // disagrees and leaves the units alone.
        for (int i = 0; i < SelectionOrderEdit::kSettings; ++i) {
          const int32_t value = edit.orderSettings[static_cast<size_t>(i)];
          if (value >= 0 && static_cast<uint32_t>(value) != OrderSetting(orders, i))
            commands.push_back(UnitCommand(world, code::kSetOrderSetting, id, i, value));
        }
      }
      if (settingsOnly) {
        commands.push_back(UnitCommand(world, code::kConfirmSpeed, id));
      } else {
        // Each unit gets its own order, since the target may differ by unit under a kept
        // formation; it is issued for the unit's owner, as its route is.
        std::unique_ptr<CGameCommand> order = CGameCommand::Init(world, code::kIssueMoveOrder, unit->rec.owner);
        order->rec.arg0 = target;
        order->rec.arg1 = static_cast<int32_t>(id);
        order->rec.arg2 = kind;
        order->rec.arg3 = static_cast<int32_t>(targetUnitId);
        order->rec.byte0 = kNoStance;
        order->rec.byte1 = orderByte;
        commands.push_back(std::move(order));
        if (!via.empty()) commands.push_back(RouteCommand(world, *unit, via, target, targetHex));
      }
      // A unit without a type is treated as having speed 0. When no intensity results, none is
      // sent and the unit keeps its own.
      const UnitType* type = unit_reads::Type(*unit);
      if (const std::optional<int32_t> intensity = IntensityForSpeed(speed, type != nullptr ? type->speed : 0))
        commands.push_back(UnitCommand(world, code::kSetIntensity, id, *intensity));
    }
  }
  PostAll(world, commands);
  // The route is used up once an order has been given, even if no selected unit could take it. A
  // stop or a settings change leaves a route still being laid out untouched.
  if (kind != kStopOrder && !settingsOnly) EndRouteEditing();
}

// Walks the stack links from the given unit and releases the carried units after it that are
// selectable and have strength left; the given unit itself is never released. An id of 0 or an
// unknown one posts nothing.
void CGameInterface::ReleaseCarriedUnits(uint32_t unitId) {
  CWorld& world = TheWorld();
  Commands commands;
  {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    const int local = LocalRegionIndex(world);
    const CUnitList* unit = unitId != 0 ? world.FindUnitById(unitId) : nullptr;
    // Seeded with the starting unit, so a chain that leads back to it, or to any unit already
    // visited, ends the walk instead of looping forever.
    std::unordered_set<const CUnitList*> walked = {unit};
    while (unit != nullptr) {
      unit = world.UnitByIdentity(LoadUnitField(unit->rec.stackNext));
      if (unit == nullptr || !walked.insert(unit).second) break;
      if (!IsSelectableUnit(*unit, local)) continue;
      const bool carried = (unit_reads::Flags(*unit) & unit_flags::kCarried) != 0;
      if (!carried || LoadUnitField(unit->rec.strength) <= 0.0f) continue;
      commands.push_back(UnitCommand(world, code::kSetOrderByte43, unit->rec.id, kReleasedByte43));
      commands.push_back(UnitCommand(world, code::kAddOrderFlags, unit->rec.id, kReleasedKinds, 0));
    }
  }
  PostAll(world, commands);
}

// For kind 0 `index` is a bit mask, not a position, and `value` says set or clear; for other kinds
// it picks one of the settings and `value` must be 0 to 3, else nothing changes or is sent. Kind 0
// with index 0x4 and value 0, as the only edit, turns a unit's word 0x6 into 0x2.
void CGameInterface::SetOrderSetting(int kind, int index, int value) {
  SelectionOrderEdit& edit = unitSelection.orders;
  if (kind == 0) {
    const uint32_t bits = static_cast<uint32_t>(index);
    edit.orderMask = value != 0 ? edit.orderMask | bits : edit.orderMask & ~bits;
    // Changed bits add up over successive calls, so each call also sends the earlier edits to
    // units that still differ.
    edit.orderMaskChanged |= bits;
  } else {
    if (index < 0 || index >= SelectionOrderEdit::kSettings || value < 0 || value > 3) return;
    edit.orderSettings[static_cast<size_t>(index)] = value;
  }
  edit.ordersDirty = 1;
  OrderSelectedUnits(0, SelectedHex(), false, 0, true, 0, 0);
}

void CGameInterface::SetOrderFlag(int bit, bool on) {
  if (bit < 0 || bit > 7) return;
  SelectionOrderEdit& edit = unitSelection.orders;
  const uint32_t mask = 1u << bit;
  // Bit 0x40 goes along with every edit. Clearing bit 2 of flags 0x0F gives 0x4B with changed bits
  // 0x44; a unit whose byte is 0x05 then gets 0x41.
  edit.orderFlags = (on ? edit.orderFlags | mask : edit.orderFlags & ~mask) | kEditedFlagsBit;
  edit.orderFlagsChanged |= mask | kEditedFlagsBit;
  edit.ordersDirty = 1;
  OrderSelectedUnits(0, SelectedHex(), false, 0, true, 0, 0);
}

// Fills the edit from the local region's defaults and posts nothing; without a local region the
// mask and the settings become 0.
void CGameInterface::LoadDefaultOrders() {
  CWorld& world = TheWorld();
  SelectionOrderEdit& edit = unitSelection.orders;
  uint32_t settings = 0;
  uint32_t mask = 0;
  if (const CRegion* local = world.localRegion) {
    std::lock_guard<std::recursive_mutex> hold(local->WorkingCopyLock());
    mask = local->working.defaultOrderMode;
    settings = local->working.defaultOrderSettings;
  }
  // The reverse of PackSettings: 0xD gives setting 0 the value 1 and setting 1 the value 3. No
  // setting stays undecided after this.
  for (int i = 0; i < SelectionOrderEdit::kSettings; ++i)
    edit.orderSettings[static_cast<size_t>(i)] = static_cast<int32_t>((settings >> (2 * i)) & 0x3);
  edit.orderMask = mask;
  edit.orderFlags = kOrderFlagsDefault;
  // With the marks cleared nothing counts as edited. The next edit sets ordersDirty again, and
  // then all the settings loaded here are sent along with it.
  edit.ordersDirty = edit.orderMaskChanged = edit.orderFlagsChanged = 0;
}

void CGameInterface::SaveDefaultOrders() {
  CWorld& world = TheWorld();
  SelectionOrderEdit& edit = unitSelection.orders;
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, code::kSetDefaultOrders);
  command->rec.arg1 = static_cast<int32_t>(edit.orderMask | kMaskWordSet);
  // Settings the edit leaves undecided keep the region's present default.
  command->rec.arg2 = static_cast<int32_t>(PackSettings(edit, DefaultSettingsWord(world)));
  CGameCommand::Post(world, std::move(command), true);
  edit.orderFlagsChanged = edit.ordersDirty = edit.orderMaskChanged = edit.orderFlags = 0;
}

// Works on all the player's units, whatever is selected. Unlike OrderSelectedUnits it replaces
// whole words: a setting the edit leaves undecided takes the region's default, not the unit's own
// value.
void CGameInterface::ApplyOrdersToAllUnits() {
  CWorld& world = TheWorld();
  const SelectionOrderEdit& edit = unitSelection.orders;
  const uint32_t packed = PackSettings(edit, DefaultSettingsWord(world));
  const uint32_t mask = edit.orderMask | kMaskWordSet;
  Commands commands;
  {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    const int local = LocalRegionIndex(world);
    // The pointers are used only under this same hold of the units lock; the commands carry ids,
    // so nothing refers to a unit after it is released.
    std::vector<const CUnitList*> units;
    world.ForEachUnit([&](CUnitList& unit) {
      units.push_back(&unit);
      return true;
    });
    // From the end of the unit list, as the units were always walked.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
      const CUnitList& unit = **it;
      const UnitOrders& orders = unit.rec.workingOrders;
      if (!IsSelectableUnit(unit, local) || (orders.word[order_word::kWord13] & kKeepsOrdersBit) != 0) continue;
      if (unit_reads::Flags(unit) & (unit_flags::kCarried | unit_flags::kStructure)) continue;
      if (orders.word[order_word::kWord13] != mask)
        commands.push_back(UnitCommand(world, code::kSetOrderWord13, unit.rec.id, static_cast<int32_t>(mask)));
      if (orders.word[order_word::kSettings] != packed)
        commands.push_back(UnitCommand(world, code::kSetOrderSettings, unit.rec.id, static_cast<int32_t>(packed)));
    }
  }
  PostAll(world, commands);
}

// The selected hex is the view's centre at the moment of the call, so it changes as the view
// moves.
uint32_t CGameInterface::SelectedHex() const {
  const CGameState& state = TheWorld().gameState;
  return PackCentre(state.viewCentreColumn, state.viewCentreRow);
}
