#include "units/unit_steering.h"

#include <cmath>

#include "units/hex_geometry.h"
#include "units/hex_move_cost.h"
#include "units/unit_facing.h"
#include "units/unit_fuel_return.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_path_walk.h"
#include "units/unit_speed.h"
#include "world/hex_distance.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kFollowUp = 0x8;       // order word 11: the order goes on after the destination
constexpr uint32_t kNoBackingUp = 0x400;  // order word 11
constexpr uint32_t kHoldAim = 0x8000;     // order word 11: the aim is kept on a target
constexpr int kBackingUpIntensity = 35;
constexpr int kFinalApproachIntensity = 50;
constexpr float kNearTarget = 1.0f;
constexpr uint32_t kPlanned = 0x100;         // move flag: planned by PlanNextStep
constexpr uint32_t kPlannedOnTheWay = 0x80;  // move flag
constexpr uint32_t kMeetingLost = 0x40;      // move flag: the meeting's goal was gone
constexpr uint32_t kMeetingShort = 0x10;     // move flag: the route to the meeting stopped short
constexpr uint32_t kEmbarkOrder = 22;        // order type

uint8_t CostByte(uint32_t cost) { return static_cast<uint8_t>(cost < 255 ? cost : 255); }

// The intensity of the order's speed setting, and the speed with it.
void SpeedFromSetting(FreeTurnState& turn) {
  UpdateUnitSpeed(turn.world, turn.unit, IntensityFromSetting(turn.unit.rec.confirmedOrders.word[w::kSettings]));
}

void SetIntensity(FreeTurnState& turn, int percent) {
  SetOrderByteValue(turn.unit.rec.confirmedOrders, kOrderByte42, static_cast<uint8_t>(percent));
  UpdateUnitSpeed(turn.world, turn.unit, percent);
}

// The meeting rule of a unit redirected toward a base (not an aircraft) whose route stops short of
// its goal: `reached`, where the route search ended, stands for the eighth waypoint the rule asks
// about (a path has seven). True when the unit stops planning and goes to its steering: its goal is
// gone (the orders are cancelled), or a ground unit is two hexes or more short (it waits there for
// its goal as a second hex, or gives up when it waited before).
bool MeetingStopsPlanning(FreeTurnState& turn, const CUnitPath& path) {
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[w::kKinds] & order_word11::kMeeting) == 0 || rec.branch == 1 || path.head.reached == path.head.goal)
    return false;
  if ((rec.moveFlags & kPlanned) != 0) SetUnitFlags(rec.moveFlags, kPlannedOnTheWay);
  if (path.head.goal == 0) {
    CancelOrdersBySimulation(turn.world, unit);
    SetUnitFlags(rec.moveFlags, kMeetingLost);
    return true;
  }
  if (HexStepDistance(turn.world.map, path.head.reached, path.head.goal) <= 1) return false;
  const bool gaveUpBefore = (orders.word[w::kKinds] & kFollowUp) != 0 || (rec.moveFlags & kMeetingShort) != 0 ||
                            orders.word[w::kOrderType] == kEmbarkOrder;
  if (rec.branch == 2) {
    if (orders.word[w::kOrderType] == kEmbarkOrder) SetUnitFlags(rec.moveFlags, kMeetingShort);
    return false;
  }
  if (rec.branch != 0) return false;
  if (gaveUpBefore) {
    CancelOrdersBySimulation(turn.world, unit);
    SetUnitFlags(rec.moveFlags, kMeetingShort);
  } else {
    StoreOrderWord(orders, w::kSecondHex, path.head.goal);
    ClearOrderBits(orders, w::kKinds, order_word11::kMovementKinds);
    SetOrderBits(orders, w::kKinds, kFollowUp);
    RefreshWorkingOrders(turn.world, unit);
  }
  return true;
}

// Plans the step out of the unit's hex: sets lastDirection, contactHex and the cost of the step.
void PlanStep(FreeTurnState& turn, CUnitPath& path) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const uint32_t hex = unit.Position();
  const StepRules rules = turn.Rules();
  for (bool retried = false;; retried = true) {
    if (hex == orders.word[w::kDestination]) {
      rec.lastDirection = kNoDirection;
      rec.contactHex = hex;
    } else {
      // A finished route has no step left (planning it again would start it over).
      rec.lastDirection = static_cast<uint8_t>(
          path.Finished() ? kNoDirection : path.Replan(world, world.routeSearch, rules, hex, false));
      rec.contactHex = rec.lastDirection == kNoDirection ? hex : world.map.Neighbour(hex, rec.lastDirection);
      if (MeetingStopsPlanning(turn, path)) return;
    }
    if (rec.lastDirection == kNoDirection) {
      StoreOrderWord(orders, w::kDestination, hex);
      rec.hexMoveCost = CostByte(HexMoveCost(world, hex, turn.group, turn.amphibious));
      SetOrderBits(orders, w::kKinds, order_word11::kGoToDestination);
      return;
    }
    const uint32_t cost = HexStepCost(world, hex, rec.lastDirection, rules);
    rec.hexMoveCost = CostByte(cost);
    if (cost != 0) {
      if (turn.group == kCirclingGroup) {
        const bool finalStep = rec.contactHex == orders.word[w::kDestination];
        if (finalStep && OrderByte(orders, kOrderByte42) > kFinalApproachIntensity)
          SetIntensity(turn, kFinalApproachIntensity);
        else if (!finalStep && (orders.word[w::kKinds] & order_word11::kGoToDestination) == 0)
          SetIntensity(turn, IntensityFromSetting(orders.word[w::kSettings]));
      }
      SetOrderBits(orders, w::kKinds, order_word11::kGoToDestination);
      return;
    }
    if (!retried) {
      // The step is closed: the route skips to its next waypoint once.
      path.head.segmentStart = hex;
      path.AdvanceWaypoint(world, world.routeSearch, rules, false);
      StoreOrderWord(orders, w::kDestination, PathEnd(path));
      SetOrderByteValue(orders, kOrderByte42, static_cast<uint8_t>(IntensityFromSetting(orders.word[w::kSettings])));
      SpeedFromSetting(turn);
      continue;
    }
    // Closed again: the unit stops where it stands.
    if (CUnitPath* back = unit.paths[1].get()) {
      back->MarkFinished();
      back->head.flags &= ~path_flags::kReset;
    }
    StoreOrderWord(orders, w::kDestination, hex);
    rec.contactHex = hex;
    rec.lastDirection = kNoDirection;
    ClearOrderBits(orders, w::kKinds, order_word11::kPatrol);
    if (rec.branch != 2) StoreOrderWord(orders, w::kBaseHex, 0);
    rec.hexMoveCost = CostByte(HexMoveCost(world, hex, turn.group, turn.amphibious));
    if (rec.hexMoveCost == 0) ClearOrderBits(orders, w::kKinds, order_word11::kGoToDestination);
    return;
  }
}

void Steer(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[w::kKinds] & order_word11::kGoToDestination) == 0) {
    if ((orders.word[w::kKinds] & kFollowUp) == 0) {
      ChangeToNoDestination(unit, true, 1);
      RefreshWorkingOrders(world, unit);
    }
    return;
  }
  const PixelPoint at{DrawOffsetX(rec), DrawOffsetY(rec)};
  PixelPoint target = StepTargetOffset(rec.lastDirection);
  if (std::fabs(target.x - at.x) < kNearTarget && std::fabs(target.y - at.y) < kNearTarget) {
    const int direction = DirectionOfNeighbour(world.map, unit.Position(), rec.contactHex);
    target = direction != kNoDirection ? NeighbourCentreShift(unit.Position(), direction) : PixelPoint{0.0f, 0.0f};
  }
  const float dx = target.x - at.x;
  const float dy = target.y - at.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0.0f) || rec.hexMoveCost == 0) {
    rec.velocityX = rec.velocityY = 0.0f;
    ClearUnitFlags(rec.flags, motion_flags::kHexRefused);
    return;
  }
  const float speed = rec.tickSpeed / static_cast<float>(rec.hexMoveCost);
  rec.velocityX = dx / length * speed;
  rec.velocityY = dy / length * speed;
  float heading = HeadingOf(dx, dy);
  const uint32_t destination = orders.word[w::kDestination];
  const bool near = destination == 0 || HexStepDistance(world.map, unit.Position(), destination) < 2;
  if (rec.category == 0 && near && (orders.word[w::kKinds] & kNoBackingUp) == 0 &&
      std::fabs(std::fabs(heading - rec.facing) - kPiF) < kPiF / 6.0f) {
    // A ground unit backs into a hex just behind it rather than turning round.
    heading = WrapAngleOnce(heading - kPiF);
    SetIntensity(turn, kBackingUpIntensity);
  }
  SetTargetFacing(rec, heading);
  if ((orders.word[w::kKinds] & kHoldAim) == 0) AimTarget(rec) = 0.0f;
  ClearUnitFlags(rec.flags, unit_flags::kOnCarrier | motion_flags::kHexRefused);
}

}  // namespace

uint32_t PathEnd(const CUnitPath& path) {
  return (path.head.flags & path_flags::kWalkedBackwards) != 0 ? path.head.start : path.head.goal;
}

void PlanNextStepAndSteer(FreeTurnState& turn) {
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  ReviewFuelOnTheWay(turn);
  if ((rec.flags & unit_flags::kOnCarrier) != 0 && rec.branch == 1 &&
      (rec.rangeEstimate < 6 || (orders.word[w::kMask] & order_word12::kSubState) != 0 ||
       (rec.flags & motion_flags::kFatigued) != 0)) {
    ClearUnitFlags(rec.flags, motion_flags::kTurned);
    return;
  }
  const uint32_t hex = unit.Position();
  // Between two steps the velocity set for this one carries on. No step planned yet (a new order
  // clears the planned hex) is no step under way, even when the order itself makes for a destination.
  if (rec.contactHex != 0 && hex != rec.contactHex && (orders.word[w::kKinds] & order_word11::kGoToDestination) != 0 &&
      (rec.flags & motion_flags::kHexRefused) == 0)
    return;
  rec.lastDirection = kNoDirection;
  if (!unit.paths[0]) {
    unit.paths[0] = std::make_unique<CUnitPath>();
    const uint32_t waypoints[7] = {hex, orders.word[w::kDestination], 0, 0, 0, 0, 0};
    unit.paths[0]->Reset(orders.word[w::kDestination], waypoints, false, false);
  }
  PlanStep(turn, *WalkedPath(unit));
  Steer(turn);
}
