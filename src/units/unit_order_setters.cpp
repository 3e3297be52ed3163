/*
 * Edits a unit's two order blocks: the working one, which the posting side changes at once, and
 * the confirmed one, which the simulation acts on. A working call changes only its block and a
 * counter of outstanding changes, while the confirmed call of the same setter also touches flags,
 * paths and speed and counts back down; when the counter reaches zero the confirmed block is
 * copied over the working one. IssueMoveOrder is the full order: it cancels what was there, looks
 * the order type up in the table, then sets movement, targets, meeting, stance, kinds and type
 * through the smaller setters. Changes the simulation makes by itself skip the counter and end in
 * RefreshWorkingOrders. The reserve counts read the base bit of word 12, so a leaving unit must be
 * counted before that bit is cleared.
 */
#include "units/unit_order_setters.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>

#include "units/base_search.h"
#include "units/hex_move_cost.h"
#include "units/unit_speed.h"
#include "units/unit_supply_need.h"
#include "world/command_clock.h"
#include "world/region.h"
#include "world/simulation_tables.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr int kGroup13 = 13;                  // the air group whose cancel keeps its destination, and a meeting partner
constexpr uint32_t kMoveOrderType = 1;        // the plain move of the recursive full orders
constexpr uint32_t kTargetFlags = 0x80080;    // cleared with the targets
constexpr uint32_t kCancelFlags = 0x4230000;  // cleared by a cancel
// Includes 0x40000, the flag that MayMove reads as fatigued, so losing the destination ends that
// state as well.
constexpr uint32_t kDestinationFlags = 0x40401;   // cleared with the destination
constexpr uint32_t kSecondUnitFlags = 0x1100000;  // cleared by a new second target (with bit 24)
constexpr uint32_t kAirBaseFlag = 0x20000000;
// Bit 24 together with kAirBaseFlag (bit 29): while either is set, a cancel leaves the second unit
// in the orders.
constexpr uint32_t kKeepSecondUnit = 0x21000000;
constexpr uint32_t kTypeFlagAmphibious = 1u << 22;

UnitOrders& Block(CUnitList& unit, bool confirmed) {
  return confirmed ? unit.rec.confirmedOrders : unit.rec.workingOrders;
}

// No unit gives 0, the same value a cancel writes, so setting a null target and clearing the
// target leave the same word.
uint32_t Handle(const CUnitList* unit) { return unit != nullptr ? unit->rec.storedIdentity : 0; }

// The order block's intensity recomputed from its speed setting, and the speed with it.
void RecomputeSpeed(CWorld& world, CUnitList& unit) {
  // Reads the confirmed settings whatever the caller is changing, so it belongs in confirmed calls
  // only.
  UpdateUnitSpeed(world, unit, IntensityFromSetting(LoadOrderWord(unit.rec.confirmedOrders, w::kSettings)));
}

// A setter that writes one word and has no effect of its own on the unit.
void SetWord(CUnitList& unit, bool confirmed, int word, uint32_t value) {
  StoreOrderWord(Block(unit, confirmed), word, value);
  // Counted after the store, because a confirmed count may copy the whole block to the working one
  // on the spot. Counted first, that copy would carry the old value.
  CountOrderChange(unit, confirmed);
}

// Setting 6 of the owning region's default order settings, from the state copy of the call. The
// working copy is read under its lock: the posting thread runs the working call.
uint32_t DefaultStance(CWorld& world, const CUnitList& unit, bool confirmed) {
  const CRegion* owner = world.PlayerRegion(LoadUnitField(unit.rec.owner));
  if (owner == nullptr) return 0;
  if (confirmed) return SettingOf(owner->confirmed.defaultOrderSettings, kStanceSetting);
  std::lock_guard<std::recursive_mutex> hold(owner->WorkingCopyLock());
  return SettingOf(owner->working.defaultOrderSettings, kStanceSetting);
}

void ReleasePathSteps(CUnitList& unit) {
  if (unit.paths[0]) unit.paths[0]->ReleaseSteps();
}

// Whether the unit's region lets the unit's branch into the hex's owner (its parent region when it
// has one). An owner that is neither allied nor in the region's own entry set for the branch counts
// as no owner: the hex is then open where unowned ground is.
bool OpenToUnit(CWorld& world, const CUnitList& unit, uint32_t hex) {
  const std::optional<uint32_t> cellIndex = world.map.CellIndexOf(hex);
  // A hex off the map is closed to everyone, even to a unit without a region, for which all hexes
  // on the map are open.
  if (!cellIndex) return false;
  CRegion* own = world.PlayerRegion(unit.rec.owner);
  if (own == nullptr) return true;
  int owner = world.map.Cell(*cellIndex)->LoadOwner();
  // Tested before the owner is replaced by its parent region, so a region that has a parent still
  // passes on its own ground.
  if (owner == own->regionNumber) return true;
  if (CRegion* region = world.PlayerRegion(owner); region != nullptr && region->parentRegion != 0)
    if (CRegion* parent = world.FindRegionById(region->parentRegion)) owner = parent->regionNumber;
  const int branch = std::min<int>(unit.rec.branch, 3);
  if (owner != 0 && !own->HasRelation(true, owner, relation_mask::kAllied) &&
      !own->EntrySet(branch, nullptr).Has(owner))
    owner = 0;
  const std::optional<RegionSet> access = own->RecomputeShareMasks(world, branch, owner);
  // No mask means no restriction. Otherwise the owner, by now possibly turned into the parent or
  // into 0, must be in it.
  return !access || access->Has(owner);
}

// One step of the line from `hex` back toward `toward`: a row and a column nearer, the short way
// round on a wrapping map. 0 when it leaves the map.
uint32_t StepBack(const HexMap& map, uint32_t hex, uint32_t toward) {
  int x = HexColumn(hex), y = HexRow(hex);
  const int tx = HexColumn(toward), ty = HexRow(toward);
  const int width = static_cast<int>(map.Width());
  // Row and column each move by at most one, so the line runs diagonally first and then straight:
  // from column 14, row 12 toward column 10, row 10 it visits (13, 11), (12, 10), (11, 10) and
  // (10, 10).
  y += (ty > y) - (ty < y);
  int dx = tx - x;
  // Only the sign of dx is used below, so flipping it is enough to go round the other way. With
  // width 100, from column 95 toward column 3, dx is -92, becomes 92, and the step goes to column
  // 96.
  if (map.Wraps() && std::abs(dx) > width / 2) dx = -dx;
  x += (dx > 0) - (dx < 0);
  // Rows do not wrap, even on a map whose columns do.
  if (y < 0 || y >= static_cast<int>(map.Height())) return 0;
  if (map.Wraps()) {
    // Adding the width before the second remainder keeps the column from going negative: -1 on a
    // map 100 wide gives 99, and 100 gives 0.
    x = (x % width + width) % width;
  } else if (x < 0 || x >= width) {
    return 0;
  }
  return PackHexPosition(x, y);
}

// The movement set-up of the full order toward `hex`: the destination pulled back, the route, the
// speed, the destination word and the resupply wish.
void SetUpMovement(CWorld& world, CUnitList& unit, bool confirmed, uint32_t kinds, uint32_t hex) {
  UnitOrders& orders = Block(unit, confirmed);
  if (confirmed) {
    // The pulled-back hex replaces the ordered one for the route and the destination word alike.
    // The working call stores the hex as ordered, and the copy made on confirmation brings in the
    // corrected one.
    hex = PullBackDestination(world, unit, hex);
    // The route starts as two points, the unit's own hex and the goal; the five remaining slots
    // are 0.
    const uint32_t waypoints[7] = {unit.Position(), hex, 0, 0, 0, 0, 0};
    if (!unit.paths[0]) unit.paths[0] = std::make_unique<CUnitPath>();
    unit.paths[0]->Reset(hex, waypoints, false, (kinds & order_word11::kPatrol) != 0);
    RecomputeSpeed(world, unit);
  }
  if (LoadOrderWord(orders, w::kDestination) != hex) SetDestinationHex(world, unit, confirmed, hex);
  const UnitType* type = LoadUnitField(unit.type);
  // Units of categories 1 and 3, and units without a type, get no resupply wish from a move order.
  if (type == nullptr || unit.rec.category == 1 || unit.rec.category == 3) return;
  if (MustDrawStocks(unit, *type)) {
    SetOrderBits(orders, w::kMask, order_word12::kResupply);
    if (confirmed) ClearUnitFlags(unit.rec.stateFlags, state_flags::k100);
    CountOrderChange(unit, confirmed);
  }
}

// The meeting of the full order: the target's nearest base by the flood, the target ordered there,
// and this unit's movement toward it unless it stands there. The kind bits it adds to the order.
uint32_t MeetAtBase(CWorld& world, CUnitList& unit, CUnitList& target, uint32_t kinds, uint8_t stance) {
  const UnitType* targetType = target.type;
  // Only a target of group 13 or of category 2 and above is met at a base, and a unit cannot meet
  // itself. For others 0 is returned and the order goes on without the meeting.
  const bool meets = (targetType != nullptr && targetType->group == kGroup13) || target.rec.category >= 2;
  if (!meets || &target == &unit) return 0;
  BaseSearch search;
  search.from = target.Position();
  search.flood = true;
  const uint32_t base = FindBaseHex(world, target, search);
  // No base: neither unit is sent anywhere (an order toward hex 0 would cancel the target's orders
  // and send this unit toward no hex).
  if (base == 0) return 0;
  // The target gets a plain move with no target of its own, so this call cannot lead to a second
  // meeting. It is skipped when the target already stands on the base, which spares its present
  // orders from the cancel that opens each full order.
  if (base != target.Position()) IssueMoveOrder(world, target, true, kMoveOrderType, nullptr, stance, 0, base);
  // This unit is already there: it stays, and the order gets no meeting bit, although the target
  // may have just been sent.
  if (base == unit.Position()) return 0;
  SetUpMovement(world, unit, true, kinds | order_word11::kMeeting, base);
  return order_word11::kMeeting;
}

// The cancel of the orders; `counting`: as a command, with the counter steps of its three parts.
void CancelOrdersCounting(CWorld& world, CUnitList& unit, bool confirmed, bool counting) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = Block(unit, confirmed);
  if (confirmed) {
    rec.engagedColumn = rec.engagedRow = 0;
    rec.targetUnit = 0;
    ClearUnitFlags(rec.flags, kTargetFlags);
  }
  StoreOrderWord(orders, w::kTargetHex, 0);
  ClearOrderBits(orders, w::kKinds, order_word11::kTargetKinds);
  StoreOrderWord(orders, w::kTargetUnit, 0);
  // The type goes only when no kind is left, the same rule as in ChangeToNoTarget. The later parts
  // of the cancel clear it in any case.
  if (LoadOrderWord(orders, w::kKinds) == 0) StoreOrderWord(orders, w::kOrderType, 0);
  if (counting) CountOrderChange(unit, confirmed);
  if ((LoadUnitField(rec.flags) & kKeepSecondUnit) == 0) StoreOrderWord(orders, w::kSecondUnit, 0);
  StoreOrderWord(orders, w::kSecondHex, 0);
  const UnitType* type = LoadUnitField(unit.type);
  // A unit of group 13 that is neither on a carrier nor in reserve keeps its destination word and
  // the destination kinds through a cancel. Its paths are still marked finished, and the rest of
  // its orders are cleared as for other units.
  const bool keepsDestination = type != nullptr && type->group == kGroup13 &&
                                (LoadUnitField(rec.flags) & unit_flags::kOnCarrier) == 0 &&
                                (LoadOrderWord(orders, w::kDeployment) & order_word15::kReserve) == 0;
  if (keepsDestination) {
    ClearOrderBits(orders, w::kKinds, ~order_word11::kDestinationKinds);
    if (confirmed) {
      if (unit.paths[0]) unit.paths[0]->MarkFinished();
      if (unit.paths[1]) {
        unit.paths[1]->MarkFinished();
        unit.paths[1]->head.flags &= ~path_flags::kReset;
      }
    }
  } else {
    // Clear type 1 also finishes the path. The kinds are zeroed separately below, since this call
    // removes just those that belong to a destination.
    ChangeToNoDestination(unit, confirmed, 1);
    if (counting) CountOrderChange(unit, confirmed);
    StoreOrderWord(orders, w::kKinds, 0);
  }
  StoreOrderWord(orders, w::kExtraFlags, 0);
  StoreOrderWord(orders, w::kOrderType, 0);
  // Word 12 goes with the rest: a base place the unit held is free again, as any clearing frees it.
  if (confirmed && HoldsBasePlace(rec)) CountLeavingReserve(world, unit);
  // Must follow the count above: HoldsBasePlace and CountLeavingReserve look for the base bit in
  // this word, and with the word already 0 the place would stay taken.
  StoreOrderWord(orders, w::kMask, 0);
  SetOrderByteValue(orders, kOrderByte43, 0);
  // The stance does not fall to 0 but to the default of the owning region, read from the same
  // copy, working or confirmed, as the block being cancelled.
  SetOrderSettingValue(orders, kStanceSetting, DefaultStance(world, unit, confirmed));
  if (confirmed) {
    ClearUnitFlags(rec.moveFlags, move_flags::k10000);
    ClearUnitFlags(rec.flags, kCancelFlags);
    rec.actionStep = 0;
    rec.waitCount = 0;
  }
  if (counting) CountOrderChange(unit, confirmed);
}

}  // namespace

void CancelOrders(CWorld& world, CUnitList& unit, bool confirmed) {
  CancelOrdersCounting(world, unit, confirmed, true);
}

// Such a cancel answers no posted command, so lowering the counter would use up the confirmation
// of a change still on its way. The refresh brings the working block into line only if nothing is
// outstanding.
void CancelOrdersBySimulation(CWorld& world, CUnitList& unit) {
  CancelOrdersCounting(world, unit, true, false);
  RefreshWorkingOrders(world, unit);
}

void CountOrderChange(CUnitList& unit, bool confirmed) {
  int16_t& counter = unit.rec.outstandingChanges;
  if (!confirmed) {
    // Stops at 32767 instead of wrapping to a negative number, which the confirmed side would take
    // for nothing outstanding.
    if (counter < std::numeric_limits<int16_t>::max()) ++counter;
    return;
  }
  if (counter > 0) --counter;
  // Two working changes raise the counter to 2; the first confirmation leaves 1 and copies
  // nothing, so the second posted change stays visible, and the second confirmation reaches 0 and
  // copies. A confirmed change with the counter already at 0 copies at once.
  if (counter <= 0) {
    counter = 0;
    CopyOrders(unit.rec.workingOrders, unit.rec.confirmedOrders);
  }
}

uint32_t PullBackDestination(CWorld& world, const CUnitList& unit, uint32_t hex) {
  const uint32_t own = unit.Position();
  const UnitType* type = unit.type;
  // These cases come back unchanged. For a carried unit the carrier gets its own move order, and
  // its destination is pulled back in that call.
  if (hex == 0 || hex == own || (unit.rec.flags & unit_flags::kBaseBound) != 0 ||
      (unit.rec.flags & unit_flags::kCarried) != 0 || type == nullptr)
    return hex;
  const bool amphibious = (type->typeFlags & kTypeFlagAmphibious) != 0;
  // A destination with a move cost of 0 also stays as ordered: the pull-back deals with the right
  // of entry alone, and the hexes it steps over are not tested for cost.
  if (HexMoveCost(world, hex, type->group, amphibious) == 0) return hex;
  while (hex != 0 && hex != own && !OpenToUnit(world, unit, hex)) hex = StepBack(world.map, hex, own);
  return hex;
}

// Leaves the counting to the caller, so that CancelDestination can count the change while a cancel
// by the simulation does not. A clearType of 0 neither finishes the path nor clears the order
// type.
void ChangeToNoDestination(CUnitList& unit, bool confirmed, int clearType) {
  UnitRecord& rec = unit.rec;
  if (confirmed) {
    rec.contactHex = 0;
    ClearUnitFlags(rec.flags, kDestinationFlags);
    ClearUnitFlags(rec.moveFlags, move_flags::kCancelledBits);
    if (CUnitPath* path = unit.paths[0].get()) {
      if (clearType != 0) path->MarkFinished();
      const CUnitPath* back = unit.paths[1].get();
      // The unit had a destination, is not on a return leg and its path ends elsewhere, so a new
      // plan is asked for. This has to run before the destination word is zeroed and before kReset
      // is removed from the return path below, as it reads both.
      if ((back == nullptr || (back->head.flags & path_flags::kReset) == 0) &&
          LoadOrderWord(rec.confirmedOrders, w::kDestination) != 0 && path->head.goal != unit.Position()) {
        SetUnitFlags(rec.moveFlags, move_flags::kReplan);
        ClearOrderBits(rec.confirmedOrders, w::kKinds, order_word11::kGoalNotReached);
      }
    }
    if (CUnitPath* back = unit.paths[1].get()) {
      back->MarkFinished();
      back->head.flags &= ~path_flags::kReset;
    }
    ClearUnitFlags(rec.stateFlags, state_flags::k100);
  }
  UnitOrders& orders = Block(unit, confirmed);
  StoreOrderWord(orders, w::kDestination, 0);
  ClearOrderBits(orders, w::kKinds, order_word11::kDestinationKinds);
  // MayMove holds a unit back while one of these bits is set, apart from a few exceptions, so a
  // hold must not outlive the destination it belonged to.
  ClearOrderBits(orders, w::kMask, order_word12::kSubState);
  // Bit 0x8000 alone does not keep the order type: kinds of 0x8000 count as empty, while 0x8001
  // leaves 1 and the type stays. Extra flags keep it too.
  if ((LoadOrderWord(orders, w::kKinds) & ~0x8000u) == 0 && LoadOrderWord(orders, w::kExtraFlags) == 0 &&
      clearType != 0)
    StoreOrderWord(orders, w::kOrderType, 0);
}

void CancelDestination(CWorld&, CUnitList& unit, bool confirmed, int clearType) {
  ChangeToNoDestination(unit, confirmed, clearType);
  CountOrderChange(unit, confirmed);
}

void RefreshWorkingOrders(CWorld& world, CUnitList& unit) {
  // Most turns find the working block already equal to the confirmed one: then the copy would write
  // the words it finds, and a poster that changes the block meanwhile leaves it as it would after a
  // copy made first, so the lock is not taken.
  if (SameOrders(unit.rec.workingOrders, unit.rec.confirmedOrders)) return;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  // Asked again under the lock, since a change may have been posted after the comparison. Such a
  // change exists only in the working block, and copying now would erase it before it is
  // confirmed.
  if (unit.rec.outstandingChanges <= 0) CopyOrders(unit.rec.workingOrders, unit.rec.confirmedOrders);
}

void AddOrderFlags(CWorld& world, CUnitList& unit, bool confirmed, uint32_t kinds, uint32_t extraFlags) {
  UnitOrders& orders = Block(unit, confirmed);
  // Bits are added to those present, not put in their place, so a caller that wants a fresh order
  // must cancel first, as IssueMoveOrder does.
  SetOrderBits(orders, w::kKinds, kinds);
  SetOrderBits(orders, w::kExtraFlags, extraFlags);
  if (confirmed) {
    unit.rec.orderStamp = LoadCurrentTick(world);
    ClearUnitFlags(unit.rec.flags, unit_flags::kUnchanged);
    unit.rec.waitCount = 0;
    // Comes after the new bits and the reset wait count are in place, so the unit wakes to the
    // finished change.
    WakeScheduledUnit(unit);
  }
  CountOrderChange(unit, confirmed);
}

// Only the confirmed block decides, so a posted change does not move the reserve counts until it
// is confirmed.
bool HoldsBasePlace(const UnitRecord& rec) { return (rec.confirmedOrders.word[w::kMask] & order_word12::kRefit) != 0; }

// Call it while the unit still has its carried flag or base bit, as these choose the count to
// lower. A carried unit counts as attached even when its base bit is set.
void CountLeavingReserve(CWorld& world, const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  CRegion* owner = world.PlayerRegion(rec.owner);
  const auto lower = [](uint16_t& count) {
    // Stops at 0, as an unsigned 16-bit count would otherwise jump to 65535.
    if (count > 0) --count;
  };
  if ((rec.flags & unit_flags::kCarried) != 0) {
    if (owner != nullptr) lower(owner->attachedReserveCount);
  } else if (HoldsBasePlace(rec)) {
    if (const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position()))
      world.AddHexUnitCounter(*cell, rec.branch, -1);
    if (owner != nullptr) lower(owner->mapReserveCount);
  }
  // The counts per type exist for the local player's region alone, and they move whether or not
  // one of the two branches above applied.
  if (world.localRegion != nullptr && rec.owner == world.localRegion->regionNumber &&
      rec.typeNumber < world.unitTypes.size()) {
    UnitType& type = world.unitTypes[rec.typeNumber];
    AddTypeCount(type, type_count::kAvailable, -1);
    AddTypeCount(type, type_count::kDeployed, 1);
  }
}

// The mirror of CountLeavingReserve, with the same choice of counts. A change to one has to be
// made in the other, or the totals drift with each stay. Here the carried flag or the base bit
// must already be set.
void CountEnteringReserve(CWorld& world, const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  CRegion* owner = world.PlayerRegion(rec.owner);
  const auto raise = [](uint16_t& count) {
    if (count < UINT16_MAX) ++count;
  };
  if ((rec.flags & unit_flags::kCarried) != 0) {
    if (owner != nullptr) raise(owner->attachedReserveCount);
  } else if (HoldsBasePlace(rec)) {
    if (const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position()))
      world.AddHexUnitCounter(*cell, rec.branch, 1);
    if (owner != nullptr) raise(owner->mapReserveCount);
  }
  if (world.localRegion != nullptr && rec.owner == world.localRegion->regionNumber &&
      rec.typeNumber < world.unitTypes.size()) {
    UnitType& type = world.unitTypes[rec.typeNumber];
    AddTypeCount(type, type_count::kAvailable, 1);
    AddTypeCount(type, type_count::kDeployed, -1);
  }
}

void SetOrderMask12(CWorld& world, CUnitList& unit, bool confirmed, uint32_t bits, bool set) {
  UnitOrders& orders = Block(unit, confirmed);
  // Bits 29 and 30 are accepted only for a unit under repair. Otherwise the whole request is
  // dropped, not just those two: 0xA0000000 asks for bits 31 and 29 and becomes 0. The call is
  // still counted, which keeps the two sides level.
  if ((bits & 0x60000000u) != 0 && (LoadOrderWord(orders, w::kDeployment) & order_word15::kUnderRepair) == 0) bits = 0;
  if (confirmed) {
    // Bit 31 holds the unit in the reserve at its base; clearing it lets the unit go.
    const bool leaves =
        (bits & order_word12::kRefit) != 0 && !set && (LoadOrderWord(orders, w::kMask) & order_word12::kRefit) != 0;
    // Done before the bit is cleared below, because the count looks for it. The test for the bit
    // being set keeps a repeated clear from lowering the counts twice.
    if (leaves) CountLeavingReserve(world, unit);
    ClearUnitFlags(unit.rec.stateFlags, state_flags::k100);
  }
  if (set) {
    SetOrderBits(orders, w::kMask, bits);
  } else {
    ClearOrderBits(orders, w::kMask, bits);
  }
  CountOrderChange(unit, confirmed);
}

void SetDestinationHex(CWorld& world, CUnitList& unit, bool confirmed, uint32_t hex) {
  StoreOrderWord(Block(unit, confirmed), w::kDestination, hex);
  // After the store, so that the speed is worked out with the new destination in place.
  if (confirmed) RecomputeSpeed(world, unit);
  CountOrderChange(unit, confirmed);
}

void ConfirmSpeed(CWorld& world, CUnitList& unit, bool confirmed) {
  if (confirmed && unit.paths[0]) {
    ReleasePathSteps(unit);
    RecomputeSpeed(world, unit);
  }
  CountOrderChange(unit, confirmed);
}

void SetOrderTargetHex(CWorld&, CUnitList& unit, bool confirmed, uint32_t hex) {
  SetWord(unit, confirmed, w::kTargetHex, hex);
}
void SetOrderTargetUnit(CWorld&, CUnitList& unit, bool confirmed, const CUnitList* target) {
  SetWord(unit, confirmed, w::kTargetUnit, Handle(target));
}
void SetSecondaryTargetUnit(CWorld&, CUnitList& unit, bool confirmed, const CUnitList* target) {
  StoreOrderWord(Block(unit, confirmed), w::kSecondUnit, Handle(target));
  if (confirmed) {
    // Bits 20 and 24 go together, and only if bit 24 is set. With bit 29 cleared below, neither
    // bit of kKeepSecondUnit is left, so a later cancel drops this second unit unless one is set
    // again.
    if ((unit.rec.flags & (1u << 24)) != 0) ClearUnitFlags(unit.rec.flags, kSecondUnitFlags);
    ClearUnitFlags(unit.rec.flags, kAirBaseFlag);
  }
  CountOrderChange(unit, confirmed);
}

void CancelTargetOrder(CWorld&, CUnitList& unit, bool confirmed) {
  ChangeToNoTarget(unit, confirmed);
  CountOrderChange(unit, confirmed);
}

void ChangeToNoTarget(CUnitList& unit, bool confirmed) {
  if (confirmed) {
    unit.rec.engagedColumn = unit.rec.engagedRow = 0;
    unit.rec.targetUnit = 0;
    ClearUnitFlags(unit.rec.flags, kTargetFlags);
  }
  UnitOrders& orders = Block(unit, confirmed);
  StoreOrderWord(orders, w::kTargetHex, 0);
  StoreOrderWord(orders, w::kTargetUnit, 0);
  ClearOrderBits(orders, w::kKinds, order_word11::kTargetKinds);
  // Stricter than the clearing of a destination: here the kinds must be exactly 0, and the extra
  // flags are not looked at.
  if (LoadOrderWord(orders, w::kKinds) == 0) StoreOrderWord(orders, w::kOrderType, 0);
}

void SetOrderSecondHex(CWorld&, CUnitList& unit, bool confirmed, uint32_t hex) {
  SetWord(unit, confirmed, w::kSecondHex, hex);
}
void SetOrderMask13(CWorld&, CUnitList& unit, bool confirmed, uint32_t mask, bool set) {
  UnitOrders& orders = Block(unit, confirmed);
  if (set) {
    SetOrderBits(orders, w::kWord13, mask);
  } else {
    ClearOrderBits(orders, w::kWord13, mask);
  }
  CountOrderChange(unit, confirmed);
}
void SetOrderWord13(CWorld&, CUnitList& unit, bool confirmed, uint32_t value) {
  // Bit 31 is set along with each whole value, so 5 is stored as 0x80000005 and a value of 0 can
  // be told from a word that was never written.
  SetWord(unit, confirmed, w::kWord13, value | 0x80000000u);
}
void SetOrderSetting(CWorld&, CUnitList& unit, bool confirmed, int index, int value) {
  // An index outside 0 to 15 changes nothing but is still counted, so the working and the
  // confirmed call of one command stay paired.
  if (index >= 0 && index < 16) SetOrderSettingValue(Block(unit, confirmed), index, static_cast<uint32_t>(value));
  CountOrderChange(unit, confirmed);
}
void SetOrderByte43(CWorld&, CUnitList& unit, bool confirmed, int value) {
  SetOrderByteValue(Block(unit, confirmed), kOrderByte43, static_cast<uint8_t>(value));
  CountOrderChange(unit, confirmed);
}
void AddOrderByte43(CWorld&, CUnitList& unit, bool confirmed, int delta) {
  UnitOrders& orders = Block(unit, confirmed);
  // Summed in 64 bits, so an extreme delta cannot overflow before the clamp. 250 plus 10 is stored
  // as 255, and 3 minus 5 as 0.
  const int64_t sum = static_cast<int64_t>(OrderByte43(orders)) + delta;
  SetOrderByte43Value(orders, static_cast<uint8_t>(std::clamp<int64_t>(sum, 0, 255)));
  CountOrderChange(unit, confirmed);
}
void SetOrderType(CWorld&, CUnitList& unit, bool confirmed, uint32_t value) {
  SetWord(unit, confirmed, w::kOrderType, value);
}
void SetOrderSettings(CWorld&, CUnitList& unit, bool confirmed, uint32_t value) {
  SetWord(unit, confirmed, w::kSettings, value);
}
void SetOrderByte3(CWorld&, CUnitList& unit, bool confirmed, int value) {
  SetOrderByteValue(Block(unit, confirmed), kOrderByte3, static_cast<uint8_t>(value));
  CountOrderChange(unit, confirmed);
}

// The working call only counts; the new intensity shows in the working block once the confirmed
// one is copied.
void SetIntensity(CWorld& world, CUnitList& unit, bool confirmed, int percent) {
  if (confirmed) {
    UnitOrders& orders = unit.rec.confirmedOrders;
    if (unit.type != nullptr && unit.type->speed != 0) {
      // -1 takes the intensity from the unit's speed setting. A result of 0 then follows the rule
      // for 0 below: the present byte stays, or becomes 100 if it was 0.
      if (percent == -1) percent = IntensityFromSetting(LoadOrderWord(orders, w::kSettings));
      uint8_t byte42 = OrderByte(orders, kOrderByte42);
      if (percent != 0) {
        byte42 = static_cast<uint8_t>(percent);
      } else if (byte42 == 0) {
        byte42 = 100;
      }
      // Held to 200, so 230 is stored as 200. MovementStep reads the byte as hundredths, which
      // makes 2.0 the highest pace, and its fourth power, 16, goes into the wear.
      byte42 = std::min<uint8_t>(byte42, 200);
      SetOrderByteValue(orders, kOrderByte42, byte42);
      UpdateUnitSpeed(world, unit, byte42);
    } else {
      unit.rec.tickSpeed = 0.0f;
      unit.rec.moveFactor = 0.0f;
    }
  }
  CountOrderChange(unit, confirmed);
}

bool OrderTypeMoves(uint32_t orderType) {
  const std::vector<OrderDefinition>& table = SimTables().orders;
  // A type beyond the table does not move. IssueMoveOrder still stores such a type, with no kinds
  // and no extra flags.
  if (orderType >= table.size()) return false;
  return (table[orderType].orderWord & order_word11::kMovementKinds) != 0 || table[orderType].bytes2[0] != 0;
}

void IssueMoveOrder(CWorld& world, CUnitList& unit, bool confirmed, uint32_t orderType, CUnitList* target,
                    uint8_t stance, uint8_t byte43, uint32_t hex) {
  // The setters below are called only where the value differs from what the block holds, and the
  // kinds are added as bits, so both rely on the old order being gone.
  CancelOrders(world, unit, confirmed);
  const std::vector<OrderDefinition>& table = SimTables().orders;
  uint32_t kinds = 0, extra = 0;
  if (orderType < table.size()) {
    kinds = table[orderType].orderWord;
    std::memcpy(&extra, table[orderType].bytes2, sizeof extra);
  }
  UnitOrders& orders = Block(unit, confirmed);
  if (OrderTypeMoves(orderType)) {
    const uint32_t carrierLink = LoadUnitField(unit.rec.carrier);
    CUnitList* carrier = carrierLink != 0 ? world.UnitByIdentity(carrierLink) : nullptr;
    if (carrier != nullptr) {
      if (carrier->rec.branch == 1) kinds |= order_word11::kCarrierBranch1;
      if (carrier->rec.branch == 2) kinds |= order_word11::kCarrierBranch2;
    }
    if (hex == 0) {
      // Without a hex the order keeps its other kinds but sends the unit nowhere, and a carrier is
      // not ordered either.
      kinds &= ~order_word11::kMovementKinds;
    } else {
      // A carried unit sends its carrier on the move and keeps the destination itself: its path,
      // speed and destination word are what its own turns and the screens read.
      if (carrier != nullptr) IssueMoveOrder(world, *carrier, confirmed, kMoveOrderType, nullptr, stance, 0, hex);
      SetUpMovement(world, unit, confirmed, kinds, hex);
    }
  }
  if ((kinds & order_word11::kTargets) != 0) {
    if (LoadOrderWord(orders, w::kTargetHex) != hex) SetOrderTargetHex(world, unit, confirmed, hex);
    if (LoadOrderWord(orders, w::kTargetUnit) != Handle(target)) SetOrderTargetUnit(world, unit, confirmed, target);
  }
  if ((kinds & order_word11::kSecondHex) != 0 && hex != 0 && LoadOrderWord(orders, w::kSecondHex) != hex)
    SetOrderSecondHex(world, unit, confirmed, hex);
  if ((kinds & order_word11::kSecondUnit) != 0 && target != nullptr &&
      LoadOrderWord(orders, w::kSecondUnit) != Handle(target))
    SetSecondaryTargetUnit(world, unit, confirmed, target);
  if ((kinds & order_word11::kMeetAtBase) != 0 && target != nullptr) {
    if (LoadOrderWord(orders, w::kSecondUnit) != Handle(target)) SetSecondaryTargetUnit(world, unit, confirmed, target);
    // Finding the base and ordering the partner change live units, so this waits for the confirmed
    // call. The returned bit must be in kinds before AddOrderFlags writes them.
    if (confirmed) kinds |= MeetAtBase(world, unit, *target, kinds, stance);
  }
  // 255 means no stance was given, and the region's default set by the cancel stays.
  if (stance < 255 && OrderSetting(orders, kStanceSetting) != stance)
    SetOrderSetting(world, unit, confirmed, kStanceSetting, stance);
  AddOrderFlags(world, unit, confirmed, kinds, extra);
  if (OrderByte43(orders) != byte43) SetOrderByte43(world, unit, confirmed, byte43);
  if (LoadOrderWord(orders, w::kOrderType) != orderType) SetOrderType(world, unit, confirmed, orderType);
  if (confirmed) {
    const CRegion* owner = world.PlayerRegion(unit.rec.owner);
    if (owner != nullptr && owner->status == region_status::kActiveHuman)
      ClearUnitFlags(unit.rec.moveFlags, move_flags::kClearedForStatus2);
  }
}

void ChooseAutomaticOrders(CUnitList&, bool) {}
