#include "units/deploy_from_reserve.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "units/base_search.h"
#include "units/hex_entry.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_region_counts.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_clock.h"
#include "world/game_shell_port.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kRefused = 0x4000000;              // word 12: the deployment was refused
constexpr uint32_t kSubOrderByte = 0xFF000000;        // word 12: cleared on deployment
constexpr uint32_t kDeployRequestFlags = 0x19800000;  // word 1: the reserve's own requests
constexpr uint32_t kLargeStackState = 0x400;          // stateFlags: may join a stack of 17
constexpr uint32_t kCrowded = 0x10000000;             // flags
constexpr uint32_t kDeployNotice = 0x800000;          // flags: setting 8 asks for notice
constexpr uint32_t kReserveMoveFlag = 0x8;            // moveFlags bit 3
constexpr int kNoticeSetting = 8;
// A deployed unit marks itself crowded above these counts of its category on the hex.
constexpr int32_t kAirBaseCrowding = 14;
constexpr int32_t kCrowding = 7;

bool HexOwnedBy(CWorld& world, uint32_t hex, int region) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  const HexCell* at = cell ? world.map.Cell(*cell) : nullptr;
  return at != nullptr && at->LoadOwner() == region;
}

// A base for the unit's branch stands on the hex, and the hex is the unit's owner's.
bool OwnBaseOnHex(CWorld& world, const CUnitList& unit, uint32_t hex) {
  return HexOwnedBy(world, hex, unit.rec.owner) && BaseUnitOnHex(world, hex, unit.rec.branch, -1, true) != nullptr;
}

int32_t StackLimit(const CUnitList& unit) {
  return kDeployStackLimit + ((unit.rec.stateFlags & kLargeStackState) != 0 ? kLargeStackAllowance : 0);
}

bool InReserve(const UnitOrders& orders) {
  return (LoadOrderWord(orders, w::kDeployment) & order_word15::kReserve) != 0;
}

// Whether the working call may act for the unit's region: another region than this machine's only
// while it plays.
bool WorkingCallActs(CWorld& world, const CUnitList& unit) {
  if (world.localRegion != nullptr && unit.rec.owner == world.localRegion->regionNumber) return true;
  const CRegion* owner = world.PlayerRegion(unit.rec.owner);
  if (owner == nullptr) return false;
  const int32_t status = owner->LoadStatus();
  return status != region_status::kNone && status != region_status::kEliminated;
}

// The working call: the request is checked against the money not yet reserved and the stack, and
// an accepted one is reserved and shown as pending; the world itself is left as it is.
void RequestDeployment(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& working = rec.workingOrders;
  if (!InReserve(working) || unit.deploymentPending || !unit.IsLive() || !WorkingCallActs(world, unit)) {
    CountOrderChange(unit, false);
    return;
  }
  const uint32_t hex = unit.Position();
  CRegion* owner = world.PlayerRegion(rec.owner);
  if (hex != 0 && owner != nullptr) {
    const float cost = DeploymentCost(unit);
    std::lock_guard<std::recursive_mutex> hold(owner->WorkingCopyLock());
    bool accepted = owner->treasury - owner->pendingDeploymentCost >= cost;
    if (accepted && rec.branch != kAirBranch && OwnBaseOnHex(world, unit, hex))
      accepted = DeployStackOnHex(world, unit, hex, false) < StackLimit(unit);
    if (accepted) {
      ClearOrderBits(working, w::kDeployment, order_word15::kReserve);
      ClearOrderBits(working, w::kMask, kSubOrderByte);
      owner->pendingDeploymentCost += cost;
      owner->deploymentReservations[rec.id] = cost;
      unit.deploymentPending = true;
    }
  }
  ClearOrderBits(working, w::kKinds, order_word11::kDeployOnReady);
  StoreOrderWord(working, w::kExtraFlags, 0);
  if (!unit.deploymentPending) SetOrderBits(working, w::kMask, kRefused);
  CountOrderChange(unit, false);
}

// The unit's reserve entry becomes a unit on the map: the counts, the price, the schedule list.
void LeaveReserve(CWorld& world, CUnitList& unit, float cost) {
  UnitRecord& rec = unit.rec;
  ClearOrderBits(rec.confirmedOrders, w::kDeployment, order_word15::kReserve);
  ClearOrderBits(rec.workingOrders, w::kDeployment, order_word15::kReserve);
  ClearUnitFlags(rec.stateFlags, kLargeStackState);
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  ClearUnitFlags(rec.moveFlags, kReserveMoveFlag);
  // Counted before the sub-order byte goes: a unit finished with its base place frees it here.
  if ((rec.flags & (unit_flags::kCarried | unit_flags::kBaseBound)) == 0) {
    CountLeavingReserve(world, unit);
    AddLiveUnitCount(world, unit, rec.owner, 1);
  } else if (world.localRegion != nullptr && rec.owner == world.localRegion->regionNumber &&
             rec.typeNumber < world.unitTypes.size()) {
    UnitType& type = world.unitTypes[rec.typeNumber];
    AddTypeCount(type, type_count::kAvailable, -1);
    AddTypeCount(type, type_count::kDeployed, 1);
  }
  ClearOrderBits(rec.confirmedOrders, w::kMask, kSubOrderByte);
  if (CRegion* owner = world.PlayerRegion(rec.owner)) {
    owner->treasury = std::max(0.0f, owner->treasury - cost);
    owner->deploymentSpending += cost;
  }
  FileUnit(world, unit);
}

// After entering its hex: a unit without a destination follows a base of its branch there that has
// one, or else notes that the hex is crowded.
void SettleOnHex(CWorld& world, CUnitList& unit, uint32_t hex, int32_t stack) {
  UnitRecord& rec = unit.rec;
  if (LoadOrderWord(rec.confirmedOrders, w::kDestination) != 0) return;
  const CUnitList* base = BaseUnitOnHex(world, hex, rec.branch, -1, true);
  const uint32_t onward = base != nullptr ? LoadOrderWord(base->rec.confirmedOrders, w::kDestination) : 0;
  if (onward != 0) {
    RedirectToHex(world, unit, onward, false, true);
    return;
  }
  const bool airBase = BaseUnitOnHex(world, hex, kAirBranch, -1, true) != nullptr;
  if (stack > (airBase ? kAirBaseCrowding : kCrowding)) SetUnitFlags(rec.flags, kCrowded);
}

// The confirmed call: decided from confirmed state alone, the same on every machine.
void ConfirmDeployment(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if (!InReserve(orders) || !unit.IsLive()) {
    EndDeploymentRequest(world, rec.owner, rec.id, &unit);
    CountOrderChange(unit, true);
    return;
  }
  // A unit without a hex has nowhere to go: it stays in the reserve, and nothing is paid.
  const uint32_t hex = unit.Position();
  const float cost = DeploymentCost(unit);
  const CRegion* owner = world.PlayerRegion(rec.owner);
  const bool affordable = owner != nullptr && owner->treasury >= cost;
  const int32_t stack = hex != 0 ? DeployStackOnHex(world, unit, hex, false) : 0;
  bool deploy = hex != 0;
  if (deploy && OwnBaseOnHex(world, unit, hex))
    deploy = affordable && (rec.branch == kAirBranch || stack < StackLimit(unit));
  if (deploy) {
    LeaveReserve(world, unit, cost);
    if (EnterHex(world, unit, hex, 0) && unit.IsLive()) {
      SettleOnHex(world, unit, hex, stack);
      if (world.localRegion != nullptr && rec.owner == world.localRegion->regionNumber)
        world.Port().RequestFullRefresh();
    }
  } else {
    SetOrderBits(orders, w::kMask, kRefused);
  }
  EndDeploymentRequest(world, rec.owner, rec.id, &unit);
  if (OrderSetting(orders, kNoticeSetting) != 0) SetUnitFlags(rec.flags, kDeployNotice);
  ClearOrderBits(orders, w::kKinds, order_word11::kDeployOnReady);
  ClearOrderBits(orders, w::kExtraFlags, kDeployRequestFlags);
  rec.orderStamp = LoadCurrentTick(world);
  CountOrderChange(unit, true);
}

}  // namespace

int32_t DeployStackOnHex(CWorld& world, const CUnitList& unit, uint32_t hex, bool underFog) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return 0;
  HexUnitQuery query;
  query.category = unit.rec.category;
  query.viewer = unit.rec.owner;
  query.relationMask = relation_mask::kSelf | relation_mask::kAllied;
  query.visibility = underFog;
  return FindHexUnits(world, *cell, query);
}

void EndDeploymentRequest(CWorld& world, int region, uint32_t unitId, CUnitList* unit) {
  if (unit != nullptr) unit->deploymentPending = false;
  CRegion* holder = world.PlayerRegion(region);
  if (holder == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(holder->WorkingCopyLock());
  const auto found = holder->deploymentReservations.find(unitId);
  if (found == holder->deploymentReservations.end()) return;
  holder->pendingDeploymentCost = std::max(0.0f, holder->pendingDeploymentCost - found->second);
  holder->deploymentReservations.erase(found);
}

float DeploymentCost(const CUnitList& unit) {
  return unit.type != nullptr ? static_cast<float>(unit.type->costWord) * unit.rec.strength : 0.0f;
}

void DeployFromReserve(CWorld& world, CUnitList& unit, bool confirmed) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  if (confirmed)
    ConfirmDeployment(world, unit);
  else
    RequestDeployment(world, unit);
}
