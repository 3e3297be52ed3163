#include "units/long_clock_activities.h"

#include <optional>

#include "units/break_off_rules.h"
#include "units/capture_context.h"
#include "units/crowd_relief.h"
#include "units/free_unit_turn_state.h"
#include "units/hex_contact_check.h"
#include "units/unit_combat_fields.h"
#include "units/unit_disband.h"
#include "units/unit_motion_fields.h"
#include "units/unit_removal.h"
#include "units/unit_supply_need.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kNoReexamination = 0x80000000;  // type flag (branches other than 2)
constexpr uint32_t kReplan = 0x2;                  // move flag
constexpr uint32_t kNeverIdle = 0x400;             // move flag
constexpr uint32_t kSentHomeIdle = 0x8000;         // move flag
constexpr uint32_t kHomeKinds = 0x6;               // order word 11
constexpr uint32_t kIdleLimit = 10080;             // ticks: 7 days
constexpr uint32_t kReplanIdleLimit = 1440;        // ticks: 1 day
constexpr uint32_t kIdleLimitPerTempo = 2880;
constexpr uint32_t kLongIdlePerTempo = 20160;
// Idle time after which a unit is sent home: 30 days without an order type, 80 with one, and 40 more
// where its region gathers its units.
constexpr uint32_t kLongIdleTicks = 43200;
constexpr uint32_t kLongIdleOrderedTicks = 115200;
constexpr uint32_t kLongIdleGatheringExtra = 57600;
// A hex whose supply level is below this does not supply a unit standing on it.
constexpr int kSuppliedLevel = 4;
constexpr uint16_t kGroundStockOutKind = 3;
constexpr uint16_t kNavalStockOutKind = 6;
constexpr uint32_t kStockOutPriority = 5000;

bool WithoutOrderType(const UnitRecord& rec) {
  return static_cast<int32_t>(rec.confirmedOrders.word[w::kOrderType]) <= 0;
}

// A unit without an order type that has not been given one for a week (a day once told to replan)
// breaks off and heads home.
void IdleLimit(CWorld& world, CUnitList& unit, const CRegion& owner) {
  const UnitRecord& rec = unit.rec;
  if (!WithoutOrderType(rec) || ((rec.flags & unit_flags::kOnCarrier) != 0 && rec.branch != 2) ||
      (owner.regionFlags & break_off::kRegionGathering) != 0 ||
      world.gameState.batchCounter <= break_off::kSettledBatches)
    return;
  const uint32_t limit =
      ((rec.moveFlags & kReplan) != 0 ? kReplanIdleLimit : kIdleLimit) + kIdleLimitPerTempo * break_off::kTempoLevel;
  if (IdleLongerThan(world, rec, limit)) BreakOffReset(world, unit, kHomeKinds, true);
}

// A unit short of fuel where it cannot be supplied tells its region's AI once, until it is supplied
// again: a ground unit asks for 12 units of kind 3 at its hex, a naval unit for 6 of kind 6. A
// base-bound unit asks nothing and stays untold.
void TellStockOut(CWorld& world, CUnitList& unit, const FreeTurnState& turn) {
  UnitRecord& rec = unit.rec;
  if ((rec.moveFlags & motion_flags::kStockOutTold) != 0 || (turn.supplyLevel >= kSuppliedLevel && turn.mayStay) ||
      ProductStock(rec) >= 1.0f || !(unit.type->productNeed > 0.0f) || (rec.flags & unit_flags::kBaseBound) != 0)
    return;
  if (const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position())) {
    if (rec.branch == 0) PushCaptureNotice(world, rec.owner, kGroundStockOutKind, *cell, kStockOutPriority, 12, false);
    if (rec.branch == 2) PushCaptureNotice(world, rec.owner, kNavalStockOutKind, *cell, kStockOutPriority, 6, false);
  }
  SetUnitFlags(rec.moveFlags, motion_flags::kStockOutTold);
}

// Sent home after a long idleness and disbanded after a second one. False when disbanded.
bool LongIdleness(CWorld& world, CUnitList& unit, const CRegion& owner) {
  UnitRecord& rec = unit.rec;
  const bool based = (rec.flags & unit_flags::kOnCarrier) != 0;
  if (owner.status == region_status::kActiveHuman || (rec.moveFlags & kNeverIdle) != 0 ||
      rec.typeNumber == kEliminationUnitType || (based && (rec.branch == 0 || rec.branch == 3)) ||
      world.gameState.batchCounter <= break_off::kSettledBatches)
    return true;
  const uint32_t limit = (WithoutOrderType(rec) ? kLongIdleTicks : kLongIdleOrderedTicks) +
                         ((owner.regionFlags & break_off::kRegionGathering) != 0 ? kLongIdleGatheringExtra : 0) +
                         kLongIdlePerTempo * break_off::kTempoLevel;
  if (!IdleLongerThan(world, rec, limit)) return true;
  if ((rec.moveFlags & kSentHomeIdle) != 0) {
    Disband(world, unit, false);
    return false;
  }
  BreakOffReset(world, unit, kHomeKinds, true);
  SetUnitFlags(rec.moveFlags, kSentHomeIdle);
  rec.orderStamp = world.gameState.currentTick;
  return true;
}

}  // namespace

bool RunLongClockActivities(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  const UnitRecord& rec = unit.rec;
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (unit.type == nullptr || owner == nullptr) return true;
  if (((unit.type->typeFlags & kNoReexamination) == 0 || rec.branch == 2) && !OutOfStock(unit)) UpdateAtHex(turn);
  IdleLimit(world, unit, *owner);
  TellStockOut(world, unit, turn);
  if (!RelieveCrowdedHex(world, unit) || !unit.IsLive()) return false;
  return LongIdleness(world, unit, *owner);
}
