#include "units/placed_unit_turn.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "units/carrier_loading.h"
#include "units/disorder_recovery.h"
#include "units/ranged_target_search.h"
#include "units/stock_hand_outs.h"
#include "units/threat_map.h"
#include "units/unit_cooldown.h"
#include "units/unit_fight_fields.h"
#include "units/unit_motion_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_replenishment.h"
#include "units/unit_speed.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kAimPerTick = kPi / 30.0f;
constexpr uint32_t kHasFired = 0x8000;   // order word 11
constexpr uint32_t kOwnHexOnly = 0x800;  // order word 13: no search beyond the own hex
constexpr uint8_t kStepClock = 3, kMidClock = 6, kLongClock = 18;
constexpr uint8_t kRestingLongClock = 72, kRestingLongClockWithoutSupply = 144;
constexpr int32_t kUnavailable = 255;
constexpr int32_t kIdleBase = 50;
constexpr int kSearchBase = 30, kSearchPerRating = 2;

// A placed type's capacities: supplies it holds and units it takes on board.
bool HoldsSupplies(const UnitType& type) { return type.supplyCapacity != 0.0f; }
bool TakesUnitsOnBoard(const UnitType& type) { return type.byte13 != 0; }

constexpr uint32_t kLoadsByMaskOnly = 0x10000;  // order word 13: the placed unit takes no one aboard

// The long section: an installation or launcher with room takes its owner's waiting pools aboard by
// the carrier-loading rules, one per turn, when it asked to load or its long clock ran out.
void LongSection(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if (!LoadingDue(rec)) return;
  if (!TakesUnitsOnBoard(*unit.type) || rec.strength < 1.0f) return;
  if ((rec.confirmedOrders.word[w::kWord13] & kLoadsByMaskOnly) != 0) return;
  LoadOneWaitingUnit(world, unit);
}

bool Available(const CUnitList& unit) {
  return unit.IsLive() && (unit.rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) == 0;
}

void MarkChanged(UnitRecord& rec) { ClearUnitFlags(rec.flags, unit_flags::kUnchanged); }

// The ordered target (word 7) when it still stands on the map to be fired at.
CUnitList* OrderedTarget(CWorld& world, const CUnitList& unit) {
  CUnitList* target = world.UnitByIdentity(unit.rec.confirmedOrders.word[w::kTargetUnit]);
  return target != nullptr && Available(*target) && target->rec.carrier == 0 ? target : nullptr;
}

// Fire around the hex, else at the ordered target, else the order dropped; then the ranged search
// when it is due and the weapons reach beyond the hex.
void FireAndSearch(CWorld& world, CUnitList& unit, const WeaponReach& reach, const EngagementRules& rules) {
  UnitOrders& orders = unit.rec.confirmedOrders;
  if (!EngageAroundHex(world, unit, rules.score, rules.fire)) {
    if (CUnitList* ordered = OrderedTarget(world, unit))
      rules.fire(world, unit, *ordered);
    else
      ChangeToNoTarget(unit, true);
  }
  if (reach.longest < MapScale(world)) return;
  if (!TakeRangedSearchTurn(unit, RangedSearchInterval(world, unit, kSearchBase, kSearchPerRating))) return;
  if ((orders.word[w::kWord13] & kOwnHexOnly) != 0) return;
  CUnitList* found = RangedTarget(world, unit, reach, unit.Position(), rules.score);
  if (found != nullptr) {
    if (found->rec.storedIdentity != orders.word[w::kTargetUnit]) {
      StoreOrderWord(orders, w::kTargetUnit, found->rec.storedIdentity);
      StoreOrderWord(orders, w::kTargetHex, found->Position());
    }
  } else if ((orders.word[w::kKinds] & order_word11::kTargets) == 0) {
    ChangeToNoTarget(unit, true);
  }
}

// The section of every third tick.
void StepSection(CWorld& world, CUnitList& unit, const EngagementRules& rules) {
  UnitRecord& rec = unit.rec;
  const UnitType& type = *unit.type;
  UnitOrders& orders = rec.confirmedOrders;
  if (NeverEngages(type)) {
    rec.cooldown = 0;
  } else if (rec.cooldown > 0) {
    --rec.cooldown;
    MarkChanged(rec);
  } else {
    const WeaponReach reach = ReachOf(world, unit);
    if (reach.longest > 0.0f || TakesUnitsOnBoard(type)) {
      ClearOrderBits(orders, w::kKinds, kHasFired);
      if (reach.longest != 0.0f && !ShortOfSupply(type, rec)) FireAndSearch(world, unit, reach, rules);
      if ((orders.word[w::kKinds] & kHasFired) != 0 || orders.word[w::kTargetUnit] != 0) MarkChanged(rec);
    }
  }
  RecoverFromDisorder(unit);
}

// The clocks that ran out restarted, and the candidate delay: the step clock, or while the unit stays
// unchanged a longer rest (255 for an installation with nothing to do).
int32_t Candidate(const CUnitList& unit, bool wasUnchanged) {
  const UnitRecord& rec = unit.rec;
  const UnitType& type = *unit.type;
  const bool unchanged = (rec.flags & unit_flags::kUnchanged) != 0;
  if (!wasUnchanged || !unchanged) return rec.stepCountdown;
  if (!TakesUnitsOnBoard(type) && !HasWeapon(type) && !HoldsSupplies(type)) return kUnavailable;
  // The owner's tempo level is not kept yet: it counts 0.
  return std::max<int32_t>(rec.longCountdown, kIdleBase - TurnaroundRating(type));
}

}  // namespace

bool TurnAim(UnitRecord& rec, int elapsed) {
  const float angle = AimAngle(rec);
  const float target = AimTarget(rec);
  if (angle == target) return false;
  float difference = target - angle;
  if (difference > kPi) difference -= kTwoPi;
  if (difference < -kPi) difference += kTwoPi;
  if (std::fabs(difference) < kAimPerTick) {
    SetAimAngle(rec, target);
    return true;
  }
  const float turn = std::min(static_cast<float>(elapsed) * kAimPerTick, std::fabs(difference));
  float next = angle + (difference > 0.0f ? turn : -turn);
  if (next < 0.0f) next += kTwoPi;
  if (next >= kTwoPi) next -= kTwoPi;
  SetAimAngle(rec, next);
  return true;
}

int32_t RunPlacedUnitTurn(CWorld& world, CUnitList& unit, int elapsed, bool wasUnchanged,
                          const EngagementRules& rules) {
  UnitRecord& rec = unit.rec;
  if (!(rec.strength > 0.0f)) return 0;
  if (!Available(unit) || unit.type == nullptr) return kUnavailable;
  if (TurnAim(rec, elapsed)) MarkChanged(rec);
  uint8_t& ready = ReadyTicks(rec);
  ready = static_cast<uint8_t>(std::min<int>(ready + elapsed, kReadyTicksCap));
  if (rec.stepCountdown == 0) StepSection(world, unit, rules);
  if (rec.midCountdown == 0) {
    ReplenishPlacedUnit(world, unit, elapsed);
    HandOutCargo(world, unit);
  }
  LongSection(world, unit);
  if (rec.threatCountdown == 0 && HasWeapon(*unit.type)) PaintThreatMap(world, unit);

  if (rec.midCountdown == 0) wasUnchanged = false;
  const bool unchanged = (rec.flags & unit_flags::kUnchanged) != 0;
  if (rec.stepCountdown == 0) rec.stepCountdown = kStepClock;
  if (rec.midCountdown == 0) rec.midCountdown = kMidClock;
  if (rec.longCountdown == 0)
    rec.longCountdown = !unchanged                  ? kLongClock
                        : HoldsSupplies(*unit.type) ? kRestingLongClock
                                                    : kRestingLongClockWithoutSupply;
  int32_t delay = Candidate(unit, wasUnchanged) - 1;
  if (rec.threatCountdown != 0) delay = std::min<int32_t>(delay, rec.threatCountdown - 1);
  if (!unchanged) RefreshWorkingOrders(world, unit);
  return delay;
}
