#include "units/free_unit_turn.h"

#include <algorithm>
#include <cmath>

#include "units/base_bound_missions.h"
#include "units/break_off_rules.h"
#include "units/carrier_loading.h"
#include "units/engagement_rules.h"
#include "units/engagement_step.h"
#include "units/expendable_strike.h"
#include "units/free_turn_preparation.h"
#include "units/hex_contact_check.h"
#include "units/hex_move_cost.h"
#include "units/long_clock_activities.h"
#include "units/order_activities.h"
#include "units/standing_hex_review.h"
#include "units/stock_hand_outs.h"
#include "units/target_pursuit.h"
#include "units/threat_map.h"
#include "units/unit_arrival.h"
#include "units/unit_base_status.h"
#include "units/unit_cooldown.h"
#include "units/unit_fight_fields.h"
#include "units/unit_merge_split.h"
#include "units/unit_motion.h"
#include "units/unit_motion_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_replenishment.h"
#include "units/unit_route_values.h"
#include "units/unit_stay_rules.h"
#include "units/unit_steering.h"
#include "units/unit_visibility.h"
#include "units/unit_withdraw.h"
#include "world/cheat_switches.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kAmphibiousType = 1u << 22;

constexpr uint32_t kClearedEachTurn = 0x140;       // unit flags: turned or moved, and standing off-hex
constexpr uint32_t kOrderKindsNoDelay = 0x800002;  // order word 11: kinds that keep a unit awake
constexpr uint32_t kWaitUntilWord = 9;             // order word 9: the tick before which orders rest
constexpr float kArrivedWithin = 3.0f;             // pixels from the hex centre
constexpr uint8_t kStepClock = 3;
constexpr uint8_t kMidClock = 6;
constexpr uint8_t kLongClock = 18;
constexpr int32_t kIdleBase = 50;
constexpr uint32_t kFollowUpKind = 0x8;         // order word 11
constexpr uint32_t kFollowUpMark = 0x20000000;  // order word 1
constexpr uint32_t kBreakingOff = 0x800000;     // unit flag
constexpr uint32_t kWorkingKinds = 0x1FFFFFDF;  // order word 11: kinds that keep a unit at work
constexpr uint32_t kNextHexCrowded = 0x20;      // move flag
constexpr uint16_t kTicksPerDay = 1440;

// The owners the unit's routes may enter: its owner's entry set for its branch (its own ground and
// unowned ground where its owner opens it included); none for a carried unit or branch 3.
void ComputeEntrySet(FreeTurnState& turn) {
  const UnitRecord& rec = turn.unit.rec;
  turn.hasEntrySet = false;
  if ((rec.flags & unit_flags::kCarried) != 0 || rec.branch > 2) return;
  const CRegion* owner = turn.world.PlayerRegion(rec.owner);
  if (owner == nullptr) return;
  turn.entrySet = owner->EntrySet(rec.branch, nullptr);
  turn.hasEntrySet = true;
}

// The start of the turn: the hex the unit stands on and the rules of its steps, and the changes of
// its orders that come before it moves. False when the unit was lost.
bool Prepare(FreeTurnState& turn) {
  CWorld& world = turn.world;
  UnitRecord& rec = turn.unit.rec;
  const uint32_t hex = turn.unit.Position();
  // A unit that turned or moved in its last turn keeps its cached cost until it is 0.
  if (rec.hexMoveCost == 0 || ((rec.flags & motion_flags::kTurned) == 0 && rec.longCountdown == 0))
    rec.hexMoveCost =
        static_cast<uint8_t>(std::min<uint32_t>(HexMoveCost(world, hex, turn.group, turn.amphibious), 255));
  ReviewStandingValues(turn);
  if (!PrepareOrders(turn)) return false;
  ClearUnitFlags(rec.flags, kClearedEachTurn);
  const uint32_t baseHex = rec.branch == 1 ? rec.confirmedOrders.word[w::kBaseHex] : 0;
  const HexCell* base = world.map.CellAt(baseHex != 0 ? baseHex : hex);
  turn.baseOwner = base != nullptr ? base->owner : 0;
  ComputeEntrySet(turn);
  PrepareRangeAndBase(turn);
  turn.owner = world.PlayerRegion(rec.owner);
  turn.route = RouteValuesOf(world, turn.unit, turn.type, turn.group);
  return true;
}

// The entry set widened by the hex the unit stands on: its owner, and the region that controls it or
// the regions it controls, so the route search may lead the unit on through them.
void WidenEntrySet(FreeTurnState& turn) {
  if (!turn.hasEntrySet) return;
  const HexCell* cell = turn.world.map.CellAt(turn.unit.Position());
  if (cell == nullptr) return;
  const int hexOwner = cell->LoadOwner();
  turn.entrySet.Add(hexOwner);
  if (hexOwner == 0 || hexOwner == turn.unit.rec.owner) return;
  const CRegion* owner = turn.world.PlayerRegion(hexOwner);
  if (owner == nullptr) return;
  if (owner->parentRegion != 0) {
    const CRegion* parent = turn.world.FindRegionById(owner->parentRegion);
    if (parent != nullptr) turn.entrySet.Add(parent->regionNumber);
    return;
  }
  for (int slot = 1; slot <= turn.world.HighestSlot(); ++slot) {
    const CRegion* region = turn.world.PlayerRegion(slot);
    if (region != nullptr && region->parentRegion == owner->regionId) turn.entrySet.Add(slot);
  }
}

// The clocks rearmed and the delay before the next turn.
int32_t NextDelay(FreeTurnState& turn, bool wasUnchanged) {
  UnitRecord& rec = turn.unit.rec;
  const UnitOrders& orders = rec.confirmedOrders;
  uint32_t kinds = orders.word[w::kKinds] & kOrderKindsNoDelay;
  bool processed = wasUnchanged;
  const uint32_t subState = orders.word[w::kMask] & order_word12::kSubState;
  if (kinds != 0 && (subState & 0x7) == 0) processed = false;
  if (kinds != 0 && subState != 0) kinds = 0;
  if (rec.stepCountdown == 0) rec.stepCountdown = kStepClock;
  if (rec.midCountdown == 0) rec.midCountdown = kMidClock;
  if (rec.longCountdown == 0) rec.longCountdown = kLongClock;
  int32_t delay;
  if ((rec.flags & (unit_flags::kLoadRequest | motion_flags::kTurned)) != 0 || kinds != 0) {
    delay = 0;
  } else if (processed && (rec.flags & unit_flags::kUnchanged) != 0) {
    delay = std::max(kIdleBase, 3) - 1;
  } else {
    delay = rec.stepCountdown - 1;
  }
  if (rec.threatCountdown != 0) delay = std::min<int32_t>(delay, rec.threatCountdown - 1);
  return delay;
}

// The order-kind clean-up of the later half of the turn: a computer's order mark left alone is no
// order, and a follow-up order marks its block.
void CleanUpOrderKinds(UnitOrders& orders) {
  if (orders.word[w::kKinds] == order_word11::kDeployOnReady) StoreOrderWord(orders, w::kKinds, 0);
  if ((orders.word[w::kKinds] & kFollowUpKind) != 0) SetOrderBits(orders, w::kExtraFlags, kFollowUpMark);
}

// The wrap-up of the turn: the breaking-off mark of a unit without orders, the unchanged mark of one
// whose orders still ask for work, the working block following the confirmed one, and the daily look
// around. False when the unit is dead or attached: its turn ends without a new delay.
bool WrapUp(FreeTurnState& turn, bool wasUnchanged) {
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  const UnitOrders& orders = rec.confirmedOrders;
  if (orders.word[w::kKinds] == 0 && orders.word[w::kExtraFlags] == 0 && rec.cooldown == 0) {
    ClearUnitFlags(rec.flags, kBreakingOff);
  } else if ((orders.word[w::kKinds] & kWorkingKinds) != 0 && (rec.moveFlags & kNextHexCrowded) == 0) {
    ClearUnitFlags(rec.flags, unit_flags::kUnchanged);
  }
  if ((rec.flags & unit_flags::kUnchanged) != 0 || wasUnchanged) ClearUnitFlags(rec.stateFlags, kCombatProfileValid);
  RefreshWorkingOrders(turn.world, unit);
  if ((rec.flags & (unit_flags::kDead | unit_flags::kCarried)) != 0) return false;
  if (rec.threatCountdown == 0 && unit.type != nullptr && HasWeapon(*unit.type)) PaintThreatMap(turn.world, unit);
  if (rec.sightCountdown == 0) {
    LookAround(turn.world, unit);
    rec.sightCountdown = kTicksPerDay;
  }
  return true;
}

// The order section: the arrival test, then the strike of an expendable unit, the arrival or the
// next step. False when the unit struck and is gone.
bool FollowOrders(FreeTurnState& turn) {
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[w::kKinds] & order_word11::kMovementKinds) == 0) return true;
  if (orders.word[kWaitUntilWord] > turn.world.gameState.currentTick) return true;
  // "cheat nomove": the units hold where they are, whatever their orders.
  if (CheatSwitchOn(turn.world, GameOptions::kCheatNoMove)) return true;
  PursueTargetUnit(turn.world, unit);
  const uint32_t hex = unit.Position();
  if (orders.word[w::kDestination] == 0) StoreOrderWord(orders, w::kDestination, hex);
  if (StrikeAtDestination(turn.world, unit)) return false;
  const bool centred = std::fabs(DrawOffsetX(rec)) < kArrivedWithin && std::fabs(DrawOffsetY(rec)) < kArrivedWithin;
  if (orders.word[w::kDestination] == hex && centred)
    SettleArrival(turn);
  else
    PlanNextStepAndSteer(turn);
  return true;
}

}  // namespace

void ReviewStandingValues(FreeTurnState& turn) {
  const uint32_t hex = turn.unit.Position();
  const HexCell* cell = turn.world.map.CellAt(hex);
  if (cell == nullptr) {
    turn.mayStay = turn.siteFree = false;
    turn.supplyLevel = 0;
    return;
  }
  const bool water = IsWaterCell(turn.world, *cell);
  const std::optional<uint32_t> index = turn.world.map.CellIndexOf(hex);
  turn.siteFree = water && FindStructureOnHex(turn.world, *index, kHexCentrePosition) == nullptr;
  const CRegion* owner = turn.world.PlayerRegion(turn.unit.rec.owner);
  turn.mayStay = owner != nullptr && RegionLetsUnitsStand(*owner, turn.unit.rec.branch, cell->owner, water);
  turn.supplyLevel = std::max(cell->coverage - 1, 0);
}

std::optional<int32_t> RunFreeUnitTurn(CWorld& world, CUnitList& unit, int elapsed, bool wasUnchanged) {
  if (unit.type == nullptr) return kStepClock - 1;
  FreeTurnState turn{world, unit};
  turn.elapsed = elapsed;
  turn.type = unit.type;
  turn.group = unit.type->group;
  turn.amphibious = (unit.type->typeFlags & kAmphibiousType) != 0;
  if (!Prepare(turn)) return std::nullopt;
  if (!ReviewStandingHex(world, unit, turn.baseOwner, turn.hasEntrySet ? &turn.entrySet : nullptr)) return std::nullopt;
  WidenEntrySet(turn);
  UnitRecord& rec = unit.rec;
  const bool turnedEnough = TurnUnit(turn);
  if ((rec.flags & unit_flags::kCarried) == 0 && (rec.confirmedOrders.word[w::kMask] & 0x11) != 0)
    CheckHexContact(world, unit);
  if ((rec.confirmedOrders.word[w::kKinds] & order_word11::kGoToDestination) != 0 && MayMove(turn, turnedEnough) &&
      MovementStep(turn) && ChangeHexIfCrossed(turn) == HexChange::kGone)
    return std::nullopt;
  if (!FollowOrders(turn)) return std::nullopt;
  ReadyTicks(rec) = static_cast<uint8_t>(std::min<int>(ReadyTicks(rec) + elapsed, kReadyTicksCap));
  if (rec.stepCountdown == 0 && !SitOutEngagement(unit)) {
    RunEngagementStep(world, unit, ProgramEngagementRules());
    // The upkeep of the 6-tick mark: what the turn used is drawn from the owner's stores, then the
    // unit hands its cargo and fuel to the friendly units around it.
    if (unit.IsLive() && rec.midCountdown == 0) {
      ReplenishFromRegion(world, unit, turn.elapsed);
      HandOutStocks(world, unit);
    }
  }
  if ((rec.flags & unit_flags::kDead) != 0) return std::nullopt;
  LoadWaitingUnits(turn);
  if (rec.longCountdown == 0) {
    RunBreakOffRules(turn);
    if (!RunLongClockActivities(turn)) return std::nullopt;
  }
  if (rec.midCountdown == 0) {
    UpdateBaseStatus(turn);
    MergeSplitOrStandDown(turn);
    if (WithdrawOnOrder(world, unit) || DisbandAtBase(world, unit)) return std::nullopt;
  }
  CleanUpOrderKinds(rec.confirmedOrders);
  if (!RunOrderActivities(turn)) return std::nullopt;
  if ((rec.flags & unit_flags::kBaseBound) != 0 && !RunBaseBoundActivities(world, unit)) return std::nullopt;
  if (!WrapUp(turn, wasUnchanged)) return std::nullopt;
  return NextDelay(turn, wasUnchanged);
}
