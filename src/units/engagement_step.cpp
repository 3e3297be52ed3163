/*
 * Runs one unit's engagement step in a fixed order: it settles whether the unit may engage, lets
 * carried members strike, fires, searches the map and then does the upkeep. The stages talk mostly
 * through the unit's confirmed order words and flags, so marks from the last step are cleared
 * before anything fires and read again afterwards. A carried strike that lands skips the unit's
 * own fire and search, and fire that returns false skips the search. A target the search finds is
 * stored as an order, which a later step fires at.
 */
#include "units/engagement_step.h"

#include <algorithm>

#include "platform/float_mode.h"
#include "units/disorder_recovery.h"
#include "units/ranged_target_search.h"
#include "units/resupply_return.h"
#include "units/strike_services.h"
#include "units/target_hex_strike.h"
#include "units/unit_fight_fields.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_speed.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

// Order word 11.
constexpr uint32_t kNoEngagement = 0x4;
// While this is set the carrier's own fire is held back, even in a step where no carried member
// struck.
constexpr uint32_t kCarriedStrike = 0x200;
constexpr uint32_t kTargetOnce = 0x400;
// These bits include kTargetOnce (0x400), so a unit with that order does not search the map
// either.
constexpr uint32_t kHoldsTheSearch = 0x4C00;
constexpr uint32_t kHasFired = 0x8000;
// Order word 12.
constexpr uint32_t kResting = 0x6;
constexpr uint32_t kFiredUnderOrder = 0x20;
// Order word 13.
constexpr uint32_t kOwnHexOnly = 0x800;
constexpr uint32_t kOneShotDone = 0x10000;
// Target mask byte (word 0 byte 3).
constexpr uint8_t kOneShot = 0x40, kOneShotMarks = 0x80;
// Unit flags.
constexpr uint32_t kTargetFlags = 0x80080;
constexpr uint32_t kEngagedMark = 0x80;
constexpr uint32_t kSecondTargetPending = 0x200000;
// Type flag word 2: members that strike once and end the carrier's orders, and those that need leave.
constexpr uint32_t kSingleStrike = 0x60000;
constexpr uint32_t kNeedsLeave = 0x10000;
// The owner's sharing flags that let such members strike.
constexpr uint32_t kLetsSingleStrikes = 0x2;
constexpr uint32_t kLetsLeaveStrikes = 0x4;
constexpr int32_t kCirclingRangeFloor = 8;
constexpr int kSearchBase = 60, kSearchPerRating = 4;
constexpr int kFullIntensity = 100;

// Hex 0 means no contact, and a contact hex off the map counts the same.
bool HasContact(CWorld& world, const CUnitList& unit) {
  const std::optional<uint32_t> cell =
      unit.rec.contactHex != 0 ? world.map.CellIndexOf(unit.rec.contactHex) : std::nullopt;
  if (!cell) return false;
  HexUnitQuery atWar;
  atWar.viewer = unit.rec.owner;
  atWar.relationMask = relation_mask::kAtWar;
  atWar.visibility = true;
  return AnyHexUnits(world, *cell, atWar);
}

bool StandsOnTheMap(const CUnitList& unit) {
  return unit.IsLive() && (unit.rec.confirmedOrders.word[w::kDeployment] & order_word15::kReserve) == 0 &&
         unit.rec.carrier == 0;
}

// The strike of the unit's carried members under word 11 bit 0x200, within a budget of 1 + a quarter
// of its strength. True when one of them struck.
bool StrikeWithCarriedUnits(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  const CRegion* owner = world.PlayerRegion(rec.owner);
  const uint32_t sharing = owner != nullptr ? owner->confirmed.sharingFlags : 0;
  // A strength of 10 gives 1 + 2 = 3; the 1 lets even a unit of strength below 4 send a strike.
  int budget = 1 + platform::TruncateToInt32(rec.strength / 4.0f);
  bool struck = false;
  for (CUnitList* member = world.UnitByIdentity(rec.stackNext); member != nullptr && budget > 0;
       member = world.UnitByIdentity(member->rec.stackNext)) {
    const UnitRecord& m = member->rec;
    if ((m.flags & unit_flags::kCarried) == 0 || !(m.strength > 0.0f) || member->type == nullptr) continue;
    const uint32_t flags2 = member->type->typeFlags2;
    const bool single = (flags2 & kSingleStrike) != 0;
    // The two permissions are separate: a type that has both kinds of flag needs both sharing bits
    // from the owner.
    if ((single && (sharing & kLetsSingleStrikes) == 0) ||
        ((flags2 & kNeedsLeave) != 0 && (sharing & kLetsLeaveStrikes) == 0))
      continue;
    // The member is given the carrier's target before it acts; a member skipped above keeps the
    // target it had.
    StoreOrderWord(member->rec.confirmedOrders, w::kTargetHex, rec.confirmedOrders.word[w::kTargetHex]);
    StoreOrderWord(member->rec.confirmedOrders, w::kTargetUnit, rec.confirmedOrders.word[w::kTargetUnit]);
    const int passed = single ? 1 : budget;
    const int spent = UpdateCarried(world, *member, passed);
    if (spent == 0) continue;
    struck = true;
    // With a budget of 3, a member that spends 2 leaves 1 for the next; one that spends nothing
    // leaves the budget as it was.
    budget = passed - spent;
    // The carrier's orders end here, so the walk stops before another member is handed a target
    // from them.
    if (single) {
      CancelOrdersBySimulation(world, unit);
      break;
    }
  }
  return struck;
}

// Fire at the contact, or around the hex and then at the ordered target unit or hex. False when the
// search of the map is skipped (the unit fired around its hex or at its contact, or could not fire
// at all).
bool FireAtEnemies(CWorld& world, CUnitList& unit, bool contact, float longest, const EngagementRules& rules) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if (longest == 0.0f || ShortOfSupply(*unit.type, rec) || (orders.word[w::kKinds] & kCarriedStrike) != 0) return false;
  // A contact comes before any ordered target, and it rules out the map search even when no target
  // is found there.
  if (contact) {
    if (CUnitList* target = ContactHexTarget(world, unit, rules.score)) rules.fire(world, unit, *target);
    return false;
  }
  if (EngageAroundHex(world, unit, rules.score, rules.fire)) return false;
  // The ordered unit is dropped only once nothing around the hex was engaged; control then goes on
  // to the target hex.
  if ((orders.word[w::kKinds] & kTargetOnce) != 0) StoreOrderWord(orders, w::kTargetUnit, 0);
  if (orders.word[w::kTargetUnit] != 0) {
    // An identity that no longer resolves fires nothing, yet still returns true so that the search
    // can replace the target.
    if (CUnitList* target = world.UnitByIdentity(orders.word[w::kTargetUnit])) rules.fire(world, unit, *target);
    return true;
  }
  if (orders.word[w::kTargetHex] != 0) {
    EngageTargetHex(world, unit);
  } else {
    // The target flags were cleared at the start of the step, so here they count only if set since
    // then.
    const bool engaged = rec.targetUnit != 0 || rec.engagedColumn != 0 || rec.engagedRow != 0 ||
                         (rec.flags & kTargetFlags) != 0 || (orders.word[w::kKinds] & order_word11::kTargetKinds) != 0;
    if (engaged) ChangeToNoTarget(unit, true);
  }
  return true;
}

// The map-wide search when it is due: its best target becomes the target order, or none ends a
// target order that no target kind holds.
void SearchTheMap(CWorld& world, CUnitList& unit, float longest, const EngagementRules& rules) {
  UnitOrders& orders = unit.rec.confirmedOrders;
  const uint32_t kinds = orders.word[w::kKinds];
  // The search turn is taken last in the condition, so a unit barred by its orders or short reach
  // does not use one up.
  if ((kinds & kHoldsTheSearch) == 0 && (orders.word[w::kWord13] & kOwnHexOnly) == 0 && longest >= MapScale(world) &&
      TakeRangedSearchTurn(unit, RangedSearchInterval(world, unit, kSearchBase, kSearchPerRating))) {
    if (CUnitList* found = RangedTarget(world, unit, ReachOf(world, unit), unit.Position(), rules.score)) {
      if (found->rec.storedIdentity != orders.word[w::kTargetUnit]) {
        StoreOrderWord(orders, w::kTargetUnit, found->rec.storedIdentity);
        StoreOrderWord(orders, w::kTargetHex, found->Position());
      }
    } else if ((kinds & order_word11::kTargets) == 0 &&
               (orders.word[w::kTargetUnit] != 0 || orders.word[w::kTargetHex] != 0)) {
      ChangeToNoTarget(unit, true);
    }
  }
  // Word 11 is read afresh because dropping the target above may have changed it. This mark is
  // updated only in steps that get as far as the search.
  const uint32_t now = orders.word[w::kKinds];
  if ((now & kHoldsTheSearch) != 0 && (now & kHasFired) != 0)
    SetOrderBits(orders, w::kMask, kFiredUnderOrder);
  else
    ClearOrderBits(orders, w::kMask, kFiredUnderOrder);
}

// A second target (word 8) gone from the map ends its pending mark; the word is cleared either way.
void SettleSecondTarget(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if ((rec.flags & kSecondTargetPending) == 0) return;
  const CUnitList* second = world.UnitByIdentity(rec.confirmedOrders.word[w::kSecondUnit]);
  if (second == nullptr || !StandsOnTheMap(*second)) ClearUnitFlags(rec.flags, kSecondTargetPending);
  StoreOrderWord(rec.confirmedOrders, w::kSecondUnit, 0);
}

}  // namespace

void RunEngagementStep(CWorld& world, CUnitList& unit, const EngagementRules& rules) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const UnitType* type = unit.type;
  if (type == nullptr) return;
  const bool contact = HasContact(world, unit);
  // Here "engaged" also stands for "must not engage". A contact overrides the circling and resting
  // cases but not kNoEngagement: without contact, a circling unit with a range estimate of 7 holds
  // fire, while at 8 it may fire.
  bool engaged = (!contact && ((type->group == kCirclingGroup && rec.rangeEstimate < kCirclingRangeFloor) ||
                               (orders.word[w::kMask] & kResting) != 0)) ||
                 (orders.word[w::kKinds] & kNoEngagement) != 0;
  ClearOrderBits(orders, w::kKinds, kHasFired);
  // Taken before any firing, so that the check below can tell whether this step changed the
  // reduced speed state.
  const bool wasReduced = (rec.flags & unit_flags::kReducedSpeed) != 0;
  ClearUnitFlags(rec.flags, kTargetFlags);

  if (!engaged && (orders.word[w::kKinds] & kCarriedStrike) != 0) engaged = StrikeWithCarriedUnits(world, unit);
  if (!engaged) {
    const float longest = ReachOf(world, unit).longest;
    if (FireAtEnemies(world, unit, contact, longest, rules)) SearchTheMap(world, unit, longest, rules);
  }
  // The unit may have been lost while striking or firing, and the upkeep below is for live units
  // only.
  if (!unit.IsLive()) return;

  if (((rec.flags & unit_flags::kReducedSpeed) != 0) != wasReduced) {
    // An order byte of 0 means no percentage was given and counts as 100.
    const int percent = OrderByte(orders, kOrderByte42);
    UpdateUnitSpeed(world, unit, percent == 0 ? kFullIntensity : percent);
  }
  ReturnForResupply(world, unit);
  // Holding a target unit is enough to count as changed, even if no shot was fired.
  if ((orders.word[w::kKinds] & kHasFired) != 0 || orders.word[w::kTargetUnit] != 0)
    ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  // Recovery runs before the fatigue test, so a unit that reaches 0 now loses the mark in the same
  // step. With factors 1.2, 5 and 1 it recovers 7.2 / 150 = 0.048, and a disorder of 0.04 is
  // clamped to exactly 0, which the equality test relies on.
  RecoverFromDisorder(unit);
  if (QualityD(rec) == 0.0f) ClearUnitFlags(rec.flags, motion_flags::kFatigued);
  if (rec.midCountdown == 0) SettleSecondTarget(world, unit);
  const uint8_t mask = OrderByte(orders, kOrderByte3);
  // A byte of 0xC0 sets the done bit and becomes 0x80; in the next step 0x80 alone does nothing,
  // so the mark is made once per order.
  if ((mask & kOneShot) != 0) {
    if ((mask & kOneShotMarks) != 0) SetOrderBits(orders, w::kWord13, kOneShotDone);
    SetOrderByteValue(orders, kOrderByte3, static_cast<uint8_t>(mask & ~kOneShot));
  }
}
