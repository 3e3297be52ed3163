// A region's day of building units (docs/units.md "Unit production"). A unit under construction
// builds only at a base of its branch on its owner's ground, and only while it holds a place there
// (order word 12 bit 31): each day it gives its place up and takes it again where the base still
// has room, then pays the day's products and money and works off the day's rate of its build
// remainder. Finished, it is an ordinary reserve unit: deployed at once when it was ordered to be
// and its region can pay, and bought again when it was ordered to repeat.
#include <algorithm>
#include <bit>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>

#include "regions/military_day.h"
#include "regions/region_values.h"
#include "units/base_rules.h"
#include "units/deploy_from_reserve.h"
#include "units/unit_build_needs.h"
#include "units/unit_combat_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/region_factors.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr int kUnderConstructionTable = 2;
constexpr uint32_t kHoldsPlace = order_word12::kRefit;      // a place at the base while building
constexpr uint32_t kWaitsForPlace = order_word12::kFlag30;  // takes no place
constexpr uint32_t kRepeat = order_word12::kMask27;
constexpr uint32_t kRepeatSecondWord = 0x2000;  // order word 13: the repeat keeps creation flag 4
constexpr uint8_t kSharedBases = 0x1;           // base-sharing bit
constexpr float kFinishedRemainder = 1.0f;
constexpr int kProductionCountFree = 2;
constexpr float kProductionCountStep = 0.125f;

// Creation flags of command 272.
constexpr int32_t kCreateDeployWhenReady = 0x1;
constexpr int32_t kCreateRepeat = 0x2;
constexpr int32_t kCreateSecondWord = 0x4;

// Events the region hears of.
constexpr int kEventNoMoney = 304;
constexpr int kEventFinished = 460;
constexpr int kEventDeployed = 461;
constexpr int kEventNotDeployed = 462;

bool IsCarrierType(const UnitType& type) { return (type.typeFlags & unit_type_flags::kPooled) != 0; }

// The capacity of the bases on the unit's hex that serve its branch; nullopt when the hex is not
// its owner's or holds no such base.
std::optional<int> BaseRoomOnHex(CWorld& world, const CUnitList& unit, uint32_t cell) {
  const HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || hex->LoadOwner() != unit.rec.owner) return std::nullopt;
  int room = 0;
  bool based = false;
  world.ForEachUnitOnHex(cell, [&](CUnitList& base) {
    if (!ServesAsBase(base) || !ServesBranch(*base.type, unit.rec.branch)) return true;
    const int capacity = BaseCapacity(*base.type);
    if (capacity == 0) return true;
    based = true;
    room += capacity;
    return true;
  });
  return based ? std::optional<int>(room) : std::nullopt;
}

// Takes a place for the unit when there is room: in the attached reserve for a carrier type, else at
// the bases of its hex. True when it holds one.
bool TakePlace(CWorld& world, CRegion& region, CUnitList& unit, std::optional<uint32_t> cell, int room) {
  if (IsCarrierType(*unit.type)) {
    if (region.attachedReserveCount >= region.attachedReserveCapacity) return false;
  } else if (!cell || room <= static_cast<int>(world.AddHexUnitCounter(*cell, unit.rec.branch, 0))) {
    return false;
  }
  SetOrderBits(unit.rec.confirmedOrders, w::kMask, kHoldsPlace);
  CountEnteringReserve(world, unit);
  return true;
}

void GiveUpPlace(CWorld& world, CUnitList& unit) {
  CountLeavingReserve(world, unit);
  ClearOrderBits(unit.rec.confirmedOrders, w::kMask, kHoldsPlace);
}

// The place a finished unit held is free again (in the attached reserve, or at its hex's bases); the
// local player's counts of the type stay as the finishing left them.
void ReleasePlace(CWorld& world, CRegion& region, CUnitList& unit) {
  ClearOrderBits(unit.rec.confirmedOrders, w::kMask, kHoldsPlace);
  if ((unit.rec.flags & unit_flags::kCarried) != 0) {
    if (region.attachedReserveCount > 0) --region.attachedReserveCount;
    return;
  }
  if (const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position()))
    world.AddHexUnitCounter(*cell, unit.rec.branch, -1);
  if (region.mapReserveCount > 0) --region.mapReserveCount;
}

UnitType* LocalType(CWorld& world, const CUnitList& unit) {
  const bool local = world.localRegion != nullptr && unit.rec.owner == world.localRegion->regionNumber;
  return local && unit.rec.typeNumber < world.unitTypes.size() ? &world.unitTypes[unit.rec.typeNumber] : nullptr;
}

// Pays the day's needs; false (the money booked as unmet production) when a stock or the money
// falls short. The products count as demanded either way.
bool PayBuildingDay(CRegion& region, const CUnitList& unit, const UnitBuildDay& day) {
  bool covered = region.treasury >= day.money;
  for (int p = 0; p < kBuildProducts; ++p) {
    RegionProductRow& row = region.productRows[p];
    row.word[product_row::kNeededToday] += day.products[p];
    covered = covered && row.word[product_row::kStock] >= day.products[p];
  }
  if (!covered) {
    region.unmetProduction += day.money;
    return false;
  }
  for (int p = 0; p < kBuildProducts; ++p) {
    RegionProductRow& row = region.productRows[p];
    row.word[product_row::kStock] -= day.products[p];
    row.word[product_row::kUsedToday] += day.products[p];
  }
  region.treasury -= day.money;
  region.productionSpent += day.money;
  if (unit.rec.branch < std::size(region.branchProductionSpending))
    region.branchProductionSpending[unit.rec.branch] += day.money;
  return true;
}

// The same unit bought again at the same hex, with the orders it was bought with.
void OrderRepeat(CWorld& world, const CUnitList& unit, uint32_t mask) {
  auto command = CGameCommand::Init(world, command_code::kCreateUnit, unit.rec.owner);
  command->rec.arg0 = unit.Position();
  command->rec.arg1 = unit.rec.typeNumber;
  command->rec.arg2 = std::bit_cast<int32_t>(unit.rec.fullStrength);
  int32_t flags = kCreateRepeat;
  if ((mask & order_word12::kDeployWhenReady) != 0) flags |= kCreateDeployWhenReady;
  if ((unit.rec.confirmedOrders.word[w::kWord13] & kRepeatSecondWord) != 0) flags |= kCreateSecondWord;
  command->rec.arg3 = flags;
  CGameCommand::Post(world, std::move(command), true);
}

void RaiseUnitEvent(CWorld& world, CRegion& region, int id, const CUnitList& unit) {
  region.RaiseEvent(world, region.regionNumber, id, nullptr, unit.rec.id, 0, 0, 0, 0, false);
}

// Deploys a unit finished with the order to deploy when ready, when its region can pay: the
// deployment's two calls run here on every machine, the first changing only this machine's own
// request state. Deploying frees the unit's place as any unit leaving the reserve frees it. True
// when the unit is on the map.
bool DeployWhenReady(CWorld& world, CRegion& region, CUnitList& unit) {
  if (region.treasury < DeploymentCost(unit)) {
    RaiseUnitEvent(world, region, kEventNotDeployed, unit);
    RaiseUnitEvent(world, region, kEventNoMoney, unit);
    return false;
  }
  {
    // Held as the command executor holds it for the deployment's calls.
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    DeployFromReserve(world, unit, false);
    DeployFromReserve(world, unit, true);
  }
  const bool deployed = (unit.rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) == 0;
  if (deployed) RaiseUnitEvent(world, region, kEventDeployed, unit);
  return deployed;
}

// A finished unit's readiness and morale come from its region's: readiness from the alert level
// and the military morale, morale from the second military rating and the military approval.
void SetUpQualities(const CRegion& region, CUnitList& unit) {
  QualityA(unit.rec) = (region.alertLevel * 6.0f + region.militaryMorale * 34.0f) * 0.025f;
  QualityC(unit.rec) = (region.militaryRatings[1] * 5.0f + region.milApproval * 25.0f) / 30.0f;
  unit.RecomputeCombatValues();
}

// The unit is finished: an ordinary reserve unit from now on.
void FinishUnit(CWorld& world, CRegion& region, CUnitList& unit) {
  unit.RepairCost() = 0.0f;
  SetUpQualities(region, unit);
  ClearOrderBits(unit.rec.confirmedOrders, w::kDeployment, order_word15::kUnderRepair);
  if (UnitType* type = LocalType(world, unit)) {
    AddTypeCount(*type, type_count::kAvailable, -1);
    AddTypeCount(*type, type_count::kFinished, 1);
  }
  // The simulation's own drop of the targets: no command stands behind it, so no change is left
  // outstanding that no confirmed call would take back.
  if (!IsCarrierType(*unit.type)) ChangeToNoTarget(unit, true);
  RefreshWorkingOrders(world, unit);
  FileUnit(world, unit);

  const uint32_t mask = unit.rec.confirmedOrders.word[w::kMask];
  if ((mask & order_word12::kDeployWhenReady) == 0) {
    RaiseUnitEvent(world, region, kEventFinished, unit);
    ReleasePlace(world, region, unit);
  } else if (!DeployWhenReady(world, region, unit)) {
    ReleasePlace(world, region, unit);
  }
  if ((mask & kRepeat) != 0) {
    OrderRepeat(world, unit, mask);
    ClearOrderBits(unit.rec.confirmedOrders, w::kMask, kRepeat);
  }
  RefreshWorkingOrders(world, unit);
}

void BuildOneDay(CWorld& world, CRegion& region, CUnitList& unit, float rate) {
  const UnitType& type = *unit.type;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  const std::optional<int> room = cell ? BaseRoomOnHex(world, unit, *cell) : std::nullopt;
  const bool based = IsCarrierType(type) ? (region.baseSharing & kSharedBases) != 0 : room.has_value();
  if (!based) {
    region.AbsorbUnitStocks(world, unit.rec.id, -1);
    return;
  }
  const uint32_t mask = unit.rec.confirmedOrders.word[w::kMask];
  if ((mask & kHoldsPlace) != 0) GiveUpPlace(world, unit);
  const bool holds = (mask & kWaitsForPlace) == 0 && TakePlace(world, region, unit, cell, room.value_or(0));
  RefreshWorkingOrders(world, unit);
  if (!holds) return;

  if (!PayBuildingDay(region, unit, UnitBuildDayNeeds(world, unit, rate))) return;
  const float remainder = unit.RepairCost();
  if (remainder > kFinishedRemainder) {
    unit.RepairCost() = std::max(remainder - rate, kFinishedRemainder);
    return;
  }
  FinishUnit(world, region, unit);
}

}  // namespace

float UnitProductionRate(const CWorld& world, const CRegion& region) {
  float factor = 1.0f;
  if (region.productionCount > kProductionCountFree)
    factor = static_cast<float>(region.productionCount - kProductionCountFree) * kProductionCountStep *
                 GovernmentFactor(region.govType, government_factor::kMilitarySalaries) +
             1.0f;
  return world.regionFactors.Row(region.regionNumber)[kUnitProductionFactor] * factor;
}

void RunUnitProduction(CWorld& world, CRegion& region) {
  const float rate = UnitProductionRate(world, region);
  for (int kind = 0; kind < UnitScheduleTables::kKinds; ++kind) {
    if (kind == kPlacedKind) continue;
    UnitScheduleList* list = world.schedules.List(kUnderConstructionTable, region.regionNumber, kind);
    if (list == nullptr) continue;
    // Finishing moves a unit to another list, leaving a free entry here: walk by index.
    for (uint32_t index = 1; index < list->Count(); ++index) {
      CUnitList* unit = list->Entry(index)->unit;
      if (unit == nullptr || unit->rec.strength == 0.0f || unit->type == nullptr) continue;
      BuildOneDay(world, region, *unit, rate);
    }
  }
}
