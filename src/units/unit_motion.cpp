#include "units/unit_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/float_mode.h"
#include "units/hex_entry.h"
#include "units/hex_geometry.h"
#include "units/hex_move_cost.h"
#include "units/unit_combat_fields.h"
#include "units/unit_facing.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_path_walk.h"
#include "units/unit_speed.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr float kAlignedEnough = 0.001f;
constexpr float kMaxTurnBeforeMoving = kPiF / 3.0f;
constexpr float kTurnRatePerTick = kPiF / 30.0f;
constexpr float kTicksPerDay = 1440.0f;
constexpr uint32_t kStoppedForFuel = 0x2;  // order word 12: out of fuel where it cannot refuel
constexpr uint32_t kRefuelling = 0x4;      // order word 12: out of fuel at a supply site
constexpr uint32_t kNoWearType = 0x2000;   // unit type flag: moving does not wear the unit
constexpr float kLeastWear = 0.99995f;

// The fuel one movement step burns.
float FuelNeed(const CWorld& world, const UnitType& type, const UnitRecord& rec) {
  const float life = type.serviceLife;
  const float scale = MapScale(world);
  const float q = ConsumptionPerElement(world, type, rec);
  if (life + 2.0f * scale == 0.0f) return 0.0f;
  return q * 12.0f * (1.0f / kTicksPerDay) * rec.strength * rec.moveFactor * rec.speedRatio * life /
         (life + 2.0f * scale);
}

// A site on the hex that hands out supplies: a placed, live facility at the hex centre.
bool SupplySiteOn(CWorld& world, uint32_t hex) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  return cell && FindStructureOnHex(world, *cell, kHexCentrePosition) != nullptr;
}

constexpr int kSiteGroup = 12;      // aircraft that fly off open ground

// The drift of a stopped unit: a velocity component is limited so the offset does not pass 0.
float Drift(float velocity, float offset) {
  if (velocity > 0.0f) return std::min(velocity, -offset);
  if (velocity < 0.0f) return std::max(velocity, -offset);
  return velocity;
}

}  // namespace

bool TurnUnit(FreeTurnState& turn) {
  UnitRecord& rec = turn.unit.rec;
  bool turnedEnough = true;
  const float target = TargetFacing(rec);
  if (rec.facing != target) {
    const float gap = std::fabs(target - rec.facing);
    if (gap < kAlignedEnough) {
      StoreUnitField(rec.facing, target);
    } else {
      turnedEnough = gap <= kMaxTurnBeforeMoving;
      // A unit whose fuel is its stock cannot turn once that is spent.
      const bool outOfFuel = ProductStock(rec) == 0.0f && turn.type->productNeed != 0.0f;
      if (!outOfFuel) {
        const float branchRate = rec.branch == 1 || rec.branch == 3 ? 1.0f : 0.5f;
        const float rate = static_cast<float>(turn.elapsed) * kTurnRatePerTick * branchRate;
        StoreUnitField(rec.facing, TurnToward(rec.facing, target, rate));
        SetUnitFlags(rec.flags, motion_flags::kTurned);
      }
    }
  }
  if (AimAngle(rec) != AimTarget(rec)) {
    SetAimAngle(rec, TurnToward(AimAngle(rec), AimTarget(rec), static_cast<float>(turn.elapsed) * kTurnRatePerTick));
    ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  }
  if (rec.confirmedOrders.word[w::kDestination] == turn.unit.Position()) rec.lastDirection = kNoDirection;
  return turnedEnough;
}

bool MayMove(FreeTurnState& turn, bool turnedEnough) {
  CUnitList& unit = turn.unit;
  const UnitRecord& rec = unit.rec;
  if (rec.category == 0 || rec.category == 2) {
    const std::optional<uint32_t> cell = turn.world.map.CellIndexOf(unit.Position());
    HexUnitQuery enemies;
    enemies.viewer = rec.owner;
    enemies.relationMask = relation_mask::kAtWar;
    if (cell && AnyHexUnits(turn.world, *cell, enemies)) return false;
  }
  if (!turnedEnough && (rec.flags & motion_flags::kFatigued) == 0) return false;
  const UnitOrders& orders = rec.confirmedOrders;
  const CUnitPath* back = unit.paths[1].get();
  const bool onReturnLeg = back != nullptr && (back->head.flags & path_flags::kReset) != 0;
  return (orders.word[w::kMask] & order_word12::kSubState) == 0 ||
         ((rec.flags & motion_flags::kFatigued) != 0 && onReturnLeg) ||
         (rec.lastDirection == kNoDirection && orders.word[w::kDestination] == unit.Position()) ||
         (turn.group == kCirclingGroup && (rec.flags & unit_flags::kOnCarrier) == 0) ||
         (turn.group == kSiteGroup && turn.siteFree);
}

bool MovementStep(FreeTurnState& turn) {
  UnitRecord& rec = turn.unit.rec;
  const UnitType& type = *turn.type;
  ClearUnitFlags(rec.flags, unit_flags::kOnCarrier);
  const float need = FuelNeed(turn.world, type, rec);
  float& fuel = ProductStock(rec);
  if (!(fuel >= need)) {
    fuel = 0.0f;
    if ((type.typeFlags & unit_type_flags::kPooled) == 0) {
      ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
      if (!turn.mayStay || turn.supplyLevel == 0)
        SetOrderBits(rec.confirmedOrders, w::kMask, kStoppedForFuel);
      else if (SupplySiteOn(turn.world, turn.unit.Position()))
        SetOrderBits(rec.confirmedOrders, w::kMask, kRefuelling);
    }
    return false;
  }
  float vx = rec.velocityX;
  float vy = rec.velocityY;
  if (rec.lastDirection == kNoDirection) {
    vx = Drift(vx, DrawOffsetX(rec));
    vy = Drift(vy, DrawOffsetY(rec));
  } else {
    rec.combatBonus = 0;
  }
  SetDrawOffset(rec, DrawOffsetX(rec) + vx, DrawOffsetY(rec) + vy);
  const float pace = static_cast<float>(OrderByte(rec.confirmedOrders, kOrderByte42)) * 0.01f;
  float wear = 1.0f - (pace * pace * pace * pace - 4.0f * rec.qualityFactors[1]) * 0.00001f;
  if ((type.typeFlags & kNoWearType) == 0) wear = std::min(wear, kLeastWear);
  if (wear < 1.0f) {
    rec.qualityFactors[0] *= wear;
    rec.qualityFactors[2] *= wear;
  }
  fuel -= need;
  if (fuel < 0.01f) fuel = 0.0f;
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  SetUnitFlags(rec.flags, motion_flags::kTurned);
  // Once for the wear and the step: the combat values read the qualities and the strength only.
  turn.unit.RecomputeCombatValues();
  return true;
}

HexChange ChangeHexIfCrossed(FreeTurnState& turn) {
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  CWorld& world = turn.world;
  const uint32_t hex = unit.Position();
  const PixelPoint centre = HexCentrePixel(hex);
  // The pixel the unit stands on, rounded to nearest (floor of the half-way point: a pixel left of
  // column 0 on a wrapping map lies in the last column).
  const int32_t x = platform::TruncateToInt32(std::floor(centre.x + DrawOffsetX(rec) + 0.5f));
  const int32_t y = platform::TruncateToInt32(std::floor(centre.y + DrawOffsetY(rec) + 0.5f));
  const uint32_t next = HexAtPixel(world.map, x, y);
  if (next == hex || next == kNoPosition) return HexChange::kNone;
  // A unit moves less than a hex a step, so the hex crossed into is a neighbour.
  const int direction = DirectionOfNeighbour(world.map, hex, next);
  const uint32_t cost = direction != kNoDirection ? HexStepCost(world, hex, direction, turn.Rules()) : 0;
  rec.hexMoveCost = static_cast<uint8_t>(std::min<uint32_t>(cost, 255));
  if (cost == 0) {
    SetUnitFlags(rec.flags, motion_flags::kHexRefused);
    SetDrawOffset(rec, 0.0f, 0.0f);
    return HexChange::kRefused;
  }
  if (next != rec.contactHex) {
    ClearOrderBits(rec.confirmedOrders, w::kKinds, order_word11::kGoToDestination);
  } else {
    AdvancePathCursor(world, unit, next, turn.Rules());
  }
  const PixelPoint shift = NeighbourCentreShift(hex, direction);
  SetDrawOffset(rec, DrawOffsetX(rec) - shift.x, DrawOffsetY(rec) - shift.y);
  LeaveHex(world, unit);
  if (!EnterHex(world, unit, next, turn.baseOwner)) return HexChange::kGone;
  ReviewStandingValues(turn);
  if (next == rec.confirmedOrders.word[w::kDestination]) {
    rec.lastDirection = kNoDirection;
    rec.stepCountdown = 0;
    if (turn.group != kCirclingGroup) SetOrderBits(rec.confirmedOrders, w::kMask, motion_flags::kArrived);
  }
  return HexChange::kEntered;
}
