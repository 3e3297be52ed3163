#include "units/free_turn_preparation.h"

#include <algorithm>

#include "units/base_search.h"
#include "units/next_step_plan.h"
#include "units/unit_combat_fields.h"
#include "units/unit_loss_shown.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_removal.h"
#include "units/unit_speed.h"
#include "units/unit_step_away.h"
#include "world/hex_distance.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kFollowing = 0x21000000;  // unit flags: following a second unit (carrier, tanker)
constexpr uint32_t kOnCarrier = unit_flags::kOnCarrier;
constexpr uint32_t kWithdrawn = 0x400;              // unit flag: ordered back
constexpr uint32_t kReturnOrder = 0x2;              // order word 11
constexpr uint32_t kStayOnBase = 0x4;               // order word 11
constexpr uint32_t kHoldsAim = 0x8000;              // order word 11: an aircraft at work
constexpr uint32_t kOrderPlanningBlocked = 0x2000;  // move flag
constexpr uint32_t kNoDestinationKinds = 0xFF0000;  // order word 11: the movement kinds
constexpr uint32_t kBaseCapable = 0x100;            // unit flag
constexpr int kAircraftCategory = 1;
constexpr int kDroneGroup = 12;
constexpr int kLostOnLand = 362;
constexpr int kLostInTheAir = 363;
constexpr uint32_t kExpendable = unit_type_flags::kPooled;
constexpr int kFuelMargin = 10;
constexpr int kCruiseIntensity = 100;

bool InReserve(const CUnitList& unit) {
  return (unit.rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) != 0;
}

bool ReturnLegActive(const CUnitList& unit) {
  return unit.paths[1] != nullptr && (unit.paths[1]->head.flags & path_flags::kReset) != 0;
}

// Keeps after the second unit while it can be followed; drops it when it is gone.
void FollowSecondUnit(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const uint32_t link = orders.word[w::kSecondUnit];
  const CUnitList* second = link != 0 ? world.UnitByIdentity(link) : nullptr;
  bool followed = second != nullptr && second->IsLive() && !InReserve(*second) && second->rec.carrier == 0;
  if (followed && second->type != nullptr && second->rec.category == kAircraftCategory) {
    // An aircraft at rest that could itself be a base is not followed.
    const bool baseCapable = (second->rec.confirmedOrders.word[w::kKinds] & kHoldsAim) == 0 &&
                             (second->rec.flags & kBaseCapable) == 0 &&
                             (second->type->group != kCirclingGroup || (second->rec.flags & kOnCarrier) != 0);
    followed = !baseCapable;
  }
  if (!followed) {
    ClearUnitFlags(rec.flags, kFollowing);
    StoreOrderWord(orders, w::kBaseHex, 0);
    StoreOrderWord(orders, w::kSecondUnit, 0);
    return;
  }
  const uint32_t at = second->Position();
  if (orders.word[w::kBaseHex] == at) return;
  if (orders.word[w::kBaseHex] == orders.word[w::kDestination]) {
    const bool back = ReturnLegActive(unit);
    RedirectToHex(world, unit, at, back, !back);
  }
  StoreOrderWord(orders, w::kBaseHex, at);
}

// The return order: the destination goes and the unit plans its way back.
void CarryOutReturnOrder(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  ClearOrderBits(orders, w::kKinds, kReturnOrder);
  ChangeToNoDestination(unit, true, 1);
  bool first = (orders.word[w::kKinds] & kStayOnBase) != 0;
  const uint32_t type = orders.word[w::kOrderType];
  if ((rec.moveFlags & kOrderPlanningBlocked) != 0 && type != 39 && type != 40) first = false;
  PlanNextStep(world, unit, first, rec.branch == 2 || first, kAnyRelation);
  RefreshWorkingOrders(world, unit);
}

// A drone or circling flyer: out of fuel it cannot stay; without orders it heads home.
void FlyerHeadsHome(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if (ProductStock(rec) == 0.0f) {
    rec.hexMoveCost = 0;
    ClearOrderBits(orders, w::kMask, order_word12::kSubState);
    return;
  }
  if ((orders.word[w::kKinds] & kNoDestinationKinds) != 0) return;
  const uint32_t home = orders.word[w::kDestination] != 0 ? orders.word[w::kDestination] : orders.word[w::kBaseHex];
  if (home != 0) {
    RedirectToHex(world, unit, home, false, true);
  } else {
    PlanNextStep(world, unit, false, false, kAnyRelation);
    if (orders.word[w::kDestination] == 0) {
      const CRegion* owner = world.PlayerRegion(rec.owner);
      const uint32_t capital =
          owner != nullptr ? PackHexPosition(owner->confirmed.capitalX, owner->confirmed.capitalY) : 0;
      RedirectToHex(world, unit, capital != 0 ? capital : unit.Position(), false, true);
    }
  }
  ClearOrderBits(orders, w::kMask, order_word12::kSubState);
  RefreshWorkingOrders(world, unit);
}

// The unit cannot stay where it stands: its owner hears of it and it is gone.
void LoseUnit(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if ((unit.type->typeFlags & kExpendable) == 0)
    if (CRegion* owner = world.PlayerRegion(rec.owner))
      owner->RaiseEvent(world, rec.owner, rec.branch == 1 ? kLostInTheAir : kLostOnLand, nullptr, rec.id, 0, 0, 0, 0,
                        false);
  ShowUnitLoss(world, unit, 0, false);
  RemoveUnitFromGame(world, unit, false);
}

// The aircraft based on this unit's hex beyond what it holds: the fullest leaves, one a visit.
void RelieveOverfullBase(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  rec.basedCount = 0;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  if (!cell || (world.map.Cell(*cell)->LoadOccupancy() & (1u << kAircraftCategory)) == 0) return;
  CUnitList* fullest = nullptr;
  float fullestShare = 0.0f;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& other) {
    if (other.rec.category != kAircraftCategory || (other.rec.flags & kOnCarrier) == 0 || other.type == nullptr ||
        other.rec.confirmedOrders.word[w::kSecondUnit] != rec.storedIdentity)
      return true;
    ++rec.basedCount;
    const float share = ProductStock(other.rec) / (other.type->productNeed * other.rec.strength);
    if (fullest == nullptr || share > fullestShare) {
      fullest = &other;
      fullestShare = share;
    }
    return true;
  });
  if (fullest == nullptr || rec.basedCount <= unit.type->byte13) return;
  UnitRecord& leaving = fullest->rec;
  ClearUnitFlags(leaving.flags, kOnCarrier);
  PlanNextStep(world, *fullest, false, true, kAnyRelation);
  if (leaving.confirmedOrders.word[w::kDestination] == 0) PickFacingHex(world, *fullest);
  if (ProductStock(leaving) < 0.5f * fullest->type->productNeed * leaving.strength) {
    ClearUnitFlags(leaving.flags, 0x1000000);
    StoreOrderWord(leaving.confirmedOrders, w::kBaseHex, 0);
    RefreshWorkingOrders(world, *fullest);
  }
  --rec.basedCount;
}

}  // namespace

bool PrepareOrders(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  if (rec.hexMoveCost == 0 && (rec.flags & unit_flags::kBaseBound) == 0)
    rec.hexMoveCost = static_cast<uint8_t>(std::min<uint32_t>(PickFacingHex(world, unit), 255));
  if ((rec.flags & kFollowing) != 0) FollowSecondUnit(world, unit);
  const uint32_t kinds = rec.confirmedOrders.word[w::kKinds];
  if ((kinds & kReturnOrder) != 0 &&
      (((kinds & kNoDestinationKinds) == 0 && (rec.confirmedOrders.word[w::kMask] & order_word12::kSubState) == 0) ||
       (rec.flags & kWithdrawn) != 0))
    CarryOutReturnOrder(world, unit);
  // The flyers' rule is for the air branch: a ship or a ground unit of those groups that runs dry
  // stops where it is. A flyer standing on a base of its owner is on the ground, though its based
  // mark comes only with its base status later in the turn: lost for an empty tank, the aircraft
  // parked at their bases when a game begins would all be gone at their first turn.
  if (rec.branch == 1 && (rec.flags & kOnCarrier) == 0 &&
      (turn.group == kCirclingGroup || (turn.group == kDroneGroup && turn.siteFree)) &&
      BaseUnitOnHex(world, unit.Position(), rec.branch, rec.owner, false) == nullptr)
    FlyerHeadsHome(turn);
  if (rec.hexMoveCost == 0 && (rec.flags & unit_flags::kBaseBound) == 0) {
    LoseUnit(world, unit);
    return false;
  }
  return true;
}

void PrepareRangeAndBase(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  rec.rangeEstimate = EstimateRange(world, unit);
  const uint32_t base = rec.confirmedOrders.word[w::kBaseHex];
  if (rec.branch == 1 && base != 0 &&
      rec.rangeEstimate < static_cast<int32_t>(HexStepDistance(world.map, unit.Position(), base)) + kFuelMargin &&
      OrderByte(rec.confirmedOrders, kOrderByte42) > kCruiseIntensity && unit.type->speed != 0) {
    // Low on fuel for the way home: no faster than cruising.
    SetOrderByteValue(rec.confirmedOrders, kOrderByte42, kCruiseIntensity);
    UpdateUnitSpeed(world, unit, kCruiseIntensity);
  }
  if (rec.basedCount != 0) RelieveOverfullBase(world, unit);
}
