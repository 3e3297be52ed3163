/*
 * Decides whether an aircraft heading for its destination marks a refuelling stop or turns for its
 * base. The share of a full tank left drives both choices: where it may stay and has supply it can
 * stop, otherwise the turn home checks the stored base, replans the step and redirects the unit
 * only on a later pass. Changes go into the confirmed orders, and the working orders are refreshed
 * from them at the end.
 */
#include "units/unit_fuel_return.h"

#include "units/base_search.h"
#include "units/next_step_plan.h"
#include "units/unit_combat_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_stay_rules.h"
#include "world/hex_distance.h"
#include "world/hex_unit_queries.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kRefuelStop = 0x4;         // order word 12: stop here to refuel
constexpr uint32_t kFollowing = 0x21000000;   // unit flags: following a carrier or tanker
constexpr uint32_t kWithdrawn = 0x400;        // unit flag: ordered back, keeps no base
constexpr uint32_t kPlannedOnTheWay = 0x80;   // move flag
constexpr uint32_t kHomeAnnounced = 0x10000;  // move flag: the turn home is under way
constexpr float kStopBelow = 0.5f;
constexpr float kStopWithoutNextBelow = 0.9f;
constexpr float kTurnHomeBelow = 0.6f;

// Whether the unit could stop to refuel on `hex`: it may stand there, the hex has supply, and it is
// open ground or a facility stands on it.
bool IsRefuelStop(CWorld& world, const CUnitList& unit, uint32_t hex) {
  const HexCell* cell = hex != 0 ? world.map.CellAt(hex) : nullptr;
  if (cell == nullptr || cell->coverage == 0 || !UnitMayStandOn(world, unit, hex)) return false;
  // Land counts by itself; a water hex needs a structure on it.
  return !IsWaterCell(world, *cell) ||
         FindStructureOnHex(world, *world.map.CellIndexOf(hex), kHexCentrePosition) != nullptr;
}

void TurnHome(FreeTurnState& turn, float fuelShare) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if (fuelShare >= kTurnHomeBelow) return;
  const bool keepBase = (rec.flags & kWithdrawn) == 0;
  uint32_t base = orders.word[w::kBaseHex];
  // A stored base that has lost its base unit, or where the aircraft may no longer stand, is
  // forgotten before the planning below; a following unit skips this check.
  if (base != 0 && (rec.flags & kFollowing) == 0 &&
      (BaseUnitOnHex(world, base, 1, -1, false) == nullptr || !UnitMayStandOn(world, unit, base))) {
    base = 0;
    StoreOrderWord(orders, w::kBaseHex, 0);
  }
  const int32_t distance = base != 0 ? static_cast<int32_t>(HexStepDistance(world.map, unit.Position(), base)) : 0;
  // There and back must fit: a base 10 hexes away with an estimate of 21 lets the aircraft fly on,
  // an estimate of 20 does not.
  if (base != 0 && 2 * distance < rec.rangeEstimate) return;
  if (base != 0 && orders.word[w::kDestination] == base && distance <= rec.rangeEstimate) return;
  ClearUnitFlags(rec.moveFlags, kPlannedOnTheWay);
  // Read before the replanning, so that it describes the path flown until now.
  const bool wasReturning = unit.paths[1] != nullptr && (unit.paths[1]->head.flags & path_flags::kReset) != 0;
  PlanNextStep(world, unit, false, keepBase, kAnyRelation);
  if (!keepBase || orders.word[w::kBaseHex] != base || (rec.flags & unit_flags::kOnCarrier) != 0 || wasReturning)
    return;
  // The first pass only sets the flag; a later one that still finds it set cancels the orders and
  // redirects.
  if ((rec.moveFlags & kHomeAnnounced) == 0) {
    SetUnitFlags(rec.moveFlags, kHomeAnnounced);
    return;
  }
  CancelOrdersBySimulation(world, unit);
  RedirectToHex(world, unit, base, false, true);
}

}  // namespace

void ReviewFuelOnTheWay(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if (rec.branch != 1 || (rec.flags & unit_flags::kCarried) != 0 ||
      (orders.word[w::kKinds] & order_word11::kGoToDestination) == 0 || unit.type == nullptr)
    return;
  const float full = unit.type->productNeed * rec.strength;
  // A unit without capacity counts as full, which avoids a division by zero.
  const float share = full > 0.0f ? ProductStock(rec) / full : 1.0f;
  if (turn.group != kCirclingGroup && turn.mayStay && turn.supplyLevel > 0 && !turn.siteFree) {
    // At a share of 0.7 the aircraft stops only when rec.contactHex offers no refuel stop; below
    // 0.5 it stops regardless.
    if (share < kStopBelow || (share < kStopWithoutNextBelow && !IsRefuelStop(world, unit, rec.contactHex)))
      SetOrderBits(orders, w::kMask, kRefuelStop);
  } else {
    TurnHome(turn, share);
  }
  RefreshWorkingOrders(world, unit);
}
