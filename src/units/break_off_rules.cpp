#include "units/break_off_rules.h"

#include <optional>

#include "units/capture_context.h"
#include "units/free_unit_turn_state.h"
#include "units/unit_combat_fields.h"
#include "units/unit_motion_fields.h"
#include "units/unit_order_setters.h"
#include "units/unit_stack_values.h"
#include "units/unit_step_away.h"
#include "units/unit_supply_need.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr int kInitiativeSetting = 3;
constexpr int kInitiativeStep = 30;
constexpr int kGate = 50;
constexpr int kFullPush = 100;
constexpr uint32_t kPushDelay = 5;             // ticks after the command window
constexpr uint32_t kRulesHeld = 1u << 30;      // order word 13
constexpr uint32_t kOnMission = 0x8000;        // order word 11
constexpr uint32_t kNoStockRules = 0x4;        // order word 11
constexpr uint32_t kHomeBound = 0x2000006;     // order word 11: a unit that lost the fight
constexpr uint32_t kStockBound = 0x2000002;    // order word 11: a unit out of stock
constexpr uint32_t kIdleBound = 0x6;           // order word 11: an idle aircraft sent home
constexpr uint32_t kSteppedOff = 0x400000;     // order word 1
constexpr uint32_t kOnCarrier = 0x100000;      // unit flag
constexpr uint32_t kExemptTypes = 0x20000000;  // type flag: a type that always breaks off out of stock
constexpr uint32_t kShortIdle = 0x2;           // move flag: an aircraft told to replan
constexpr uint8_t kSeasoned = 6;               // combat bonus from which a unit holds on
constexpr uint32_t kShortIdleLimit = 2880;     // ticks: 2 days
constexpr uint32_t kIdleLimit = 20160;         // ticks: 14 days
constexpr uint32_t kIdleLimitPerTempo = 5760;  // ticks: 4 days
constexpr float kProductMargin = 0.7f;
constexpr uint16_t kSupportKind = 2;
constexpr uint32_t kSupportPriority = 2000;
constexpr uint32_t kSupportUnits = 24;
constexpr uint16_t kSupplyKind = 3;
constexpr uint32_t kSupplyPriority = 5000;
constexpr uint32_t kSupplyUnits = 12;

int32_t Signed(uint32_t word) { return static_cast<int32_t>(word); }

// Lost more strength than setting 8 tolerates: 80 % of full strength left at setting 0, 20 % at 3.
bool LostTooMuch(const CUnitList& unit) { return SettingFactor(unit, true) > unit.rec.strength; }

// The unit's cargo stock ran dry while its type carries one and it holds no stack of its own.
bool OutOfCargo(const CUnitList& unit) {
  const UnitRecord& rec = unit.rec;
  return unit.type->capacity * rec.strength > 0.0f && CargoStock(rec) < 1.0f &&
         (rec.flags & unit_flags::kCarried) == 0 && rec.stackNext == 0;
}

void AircraftRules(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  const UnitOrders& orders = rec.confirmedOrders;
  const uint32_t base = orders.word[w::kBaseHex];
  if (base != 0 && orders.word[w::kDestination] == base) return;  // already on its way home
  if ((rec.flags & break_off::kBreakingOff) != 0) return;
  if (LostTooMuch(unit)) return BreakOffReset(world, unit, kHomeBound, true);
  if (OutOfCargo(unit) && (orders.word[w::kKinds] & kOnMission) == 0)
    return BreakOffReset(world, unit, kStockBound, true);
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (Signed(orders.word[w::kOrderType]) > 0 || owner == nullptr ||
      (owner->regionFlags & break_off::kRegionGathering) != 0 ||
      world.gameState.batchCounter <= break_off::kSettledBatches)
    return;
  const uint32_t limit =
      ((rec.moveFlags & kShortIdle) != 0 ? kShortIdleLimit : kIdleLimit) + kIdleLimitPerTempo * break_off::kTempoLevel;
  if (IdleLongerThan(world, rec, limit)) BreakOffReset(world, unit, kIdleBound, true);
}

// A ground unit that holds on short of supplies (or on a mission) asks its AI, once until supplied,
// for units around it (kind 2, at its hex and the six beside it: the pace level is taken as 2, as for
// the long clock) and for supplies where it stands (kind 3).
void TellAiOfShortage(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  if ((rec.moveFlags & motion_flags::kStockOutTold) != 0) return;
  if (const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position())) {
    PushCaptureNotice(world, rec.owner, kSupportKind, *cell, kSupportPriority, kSupportUnits, true);
    PushCaptureNotice(world, rec.owner, kSupplyKind, *cell, kSupplyPriority, kSupplyUnits, false);
  }
  SetUnitFlags(rec.moveFlags, motion_flags::kStockOutTold);
}

void SurfaceRules(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  const UnitType& type = *unit.type;
  const uint32_t kinds = rec.confirmedOrders.word[w::kKinds];
  if (type.group == 0 || (kinds & kNoStockRules) != 0) return;
  if ((rec.flags & break_off::kBreakingOff) == 0 && OutOfCargo(unit) && rec.category != 1 && rec.category != 3 &&
      ((type.typeFlags & kExemptTypes) != 0 || MustDrawStocks(unit, type)))
    return BreakOffReset(world, unit, kStockBound, true);
  if ((rec.flags & break_off::kBreakingOff) != 0) return;
  const bool lost = LostTooMuch(unit);
  const bool shortOfSupplies = ShortOfSupplies(unit, type);
  const bool outOfProducts = rec.branch == 2 && Signed(rec.confirmedOrders.word[w::kOrderType]) <= 0 &&
                             type.productNeed * rec.strength * kProductMargin > ProductStock(rec);
  const bool trigger = lost || (shortOfSupplies && (turn.supplyLevel < 4 || !turn.mayStay)) || outOfProducts;
  if (trigger && (rec.flags & kOnCarrier) == 0 && rec.combatBonus < kSeasoned) {
    if (lost || rec.branch != 0) return BreakOffReset(world, unit, kHomeBound, true);
    // A ground unit short of stocks first steps off a hex it can be resupplied next to; on a hex
    // without any supply it gives up its orders where it stands.
    if (turn.supplyLevel > 0) {
      StepFromHex(world, unit, unit.Position());
      return;
    }
    BreakOffReset(world, unit, kStockBound, false);
    SetOrderBits(rec.confirmedOrders, w::kExtraFlags, kSteppedOff);
    return;
  }
  if (rec.branch == 0 && ((kinds & kOnMission) != 0 || shortOfSupplies)) TellAiOfShortage(world, unit);
}

}  // namespace

bool IdleLongerThan(const CWorld& world, const UnitRecord& rec, uint32_t limit) {
  const uint32_t now = world.gameState.currentTick;
  return now > limit && rec.orderStamp < now - limit;
}

void BreakOffReset(CWorld& world, CUnitList& unit, uint32_t kinds, bool breakingOff) {
  CancelOrdersBySimulation(world, unit);
  SetOrderBits(unit.rec.confirmedOrders, order_word::kKinds, kinds);
  SetUnitFlags(unit.rec.flags, breakingOff ? break_off::kMarks : unit_flags::kBreakOff);
}

int RegionalPush(const CWorld& world, const CUnitList& /*unit*/) {
  // The per-branch initiative of a region is not kept: a region pushes with all it has once the
  // opening commands are through (as a ground unit's owner always takes the initiative).
  if (world.gameState.currentTick < world.gameState.tickWindow + kPushDelay) return 0;
  return kFullPush;
}

void RunBreakOffRules(FreeTurnState& turn) {
  CUnitList& unit = turn.unit;
  const UnitRecord& rec = unit.rec;
  if (unit.type == nullptr) return;
  const int initiative = static_cast<int>(OrderSetting(rec.confirmedOrders, kInitiativeSetting)) * kInitiativeStep;
  if (initiative + RegionalPush(turn.world, unit) <= kGate || (rec.confirmedOrders.word[w::kWord13] & kRulesHeld) != 0)
    return;
  if (rec.branch == 1)
    AircraftRules(turn.world, unit);
  else
    SurfaceRules(turn);
  RefreshWorkingOrders(turn.world, unit);
}
