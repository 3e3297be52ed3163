#include "units/unit_arrival.h"

#include "units/next_step_plan.h"
#include "units/unit_facing.h"
#include "units/unit_landing.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_redirect.h"
#include "units/unit_speed.h"
#include "units/unit_steering.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kByComputer = 0x2000000;  // order word 11: an order the computer player gave
constexpr uint32_t kOrderDone = 0x80000000u;
constexpr int kAirGroup = 12;
constexpr uint32_t kPlanOnArrival = 0x800;        // move flag: the arrival plans the next step instead
constexpr uint32_t kSupplyKinds = 0x6;            // order word 11: make for supplies or a base
constexpr uint32_t kPlannedOnward = 0x80000000u;  // order word 1
constexpr uint32_t kCircling = 0x400;  // unit flag: it circles on rather than standing
constexpr int kCirclingIntensity = 35;
constexpr float kCirclingTurn = 1.0f;  // radians turned away at each arrival

// A unit whose arrival is marked to plan on sets out for its next step (a base or supplies on the
// way) instead of arriving.
bool PlanOnward(FreeTurnState& turn) {
  UnitRecord& rec = turn.unit.rec;
  if ((rec.moveFlags & kPlanOnArrival) == 0) return false;
  PlanNextStep(turn.world, turn.unit, true, true, kAnyRelation);
  UnitOrders& orders = rec.confirmedOrders;
  SetOrderBits(orders, w::kKinds, kSupplyKinds);
  SetOrderBits(orders, w::kExtraFlags, kPlannedOnward);
  return true;
}

// A circling unit with no base under it never stands still at its destination: it turns a radian
// away (clockwise for an odd id) and flies on to the neighbour it then faces, at low intensity.
void CircleOn(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  const float turnBy = (rec.id & 1u) != 0 ? kCirclingTurn : -kCirclingTurn;
  const float facing = WrapAngleOnce(TargetFacing(rec) + turnBy);
  SetTargetFacing(rec, facing);
  RedirectToHex(world, unit, world.map.Neighbour(unit.Position(), FacingDirection(facing)), true, true);
  // After the redirect, which takes the speed of the orders' setting.
  SetOrderByteValue(rec.confirmedOrders, kOrderByte42, kCirclingIntensity);
  UpdateUnitSpeed(world, unit, kCirclingIntensity);
  SetUnitFlags(rec.flags, kCircling);
}

}  // namespace

void SettleArrival(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  CUnitPath* path = unit.paths[0].get();
  CUnitPath* back = unit.paths[1].get();
  const bool returning = back != nullptr && (back->head.flags & path_flags::kReset) != 0;
  bool finished = path == nullptr || path->Finished();
  bool arrived = false;
  if (!finished) {
    if ((orders.word[w::kKinds] & order_word11::kPatrol) == 0 && !returning) {
      // The route still has steps; it ends here, and the arrival completes at the next turn.
      path->MarkFinished();
    } else {
      const uint32_t hex = unit.Position();
      const bool force = !returning && hex != path->head.start && hex != path->head.goal;
      rec.lastDirection = static_cast<uint8_t>(path->Replan(world, world.routeSearch, turn.Rules(), hex, force));
      StoreOrderWord(orders, w::kDestination, PathEnd(*path));
    }
  } else {
    // An aircraft arrives by landing, except one that flies from a site it holds.
    arrived = rec.branch != 1 || (turn.group == kAirGroup && !turn.siteFree);
    if (PlanOnward(turn)) arrived = finished = false;
  }
  if (returning) {
    back->MarkFinished();
    back->head.flags &= ~path_flags::kReset;
    if ((rec.flags & motion_flags::kFatigued) != 0) SetOrderBits(orders, w::kMask, motion_flags::kArrived);
  }
  LandOrTieUp(turn, arrived);
  SettleBasedUnit(turn, arrived);
  // A landing that had to plan again gave the unit a new route: it does not circle then.
  const bool stillFinished = finished && (unit.paths[0] == nullptr || unit.paths[0]->Finished());
  if (turn.group == kCirclingGroup && stillFinished && (rec.flags & unit_flags::kOnCarrier) == 0) CircleOn(turn);
  MarkCrowdedHex(turn);
  if (!arrived) {
    RefreshWorkingOrders(world, unit);
    return;
  }
  const uint32_t subState = orders.word[w::kMask] & order_word12::kSubState;
  ChangeToNoDestination(unit, true, 1);
  SetOrderBits(orders, w::kMask, subState);
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (owner != nullptr && owner->status != region_status::kActiveHuman && (orders.word[w::kKinds] & kByComputer) != 0)
    SetOrderBits(orders, w::kKinds, kOrderDone);
  RefreshWorkingOrders(world, unit);
}
