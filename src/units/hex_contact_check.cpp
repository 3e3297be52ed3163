#include "units/hex_contact_check.h"

#include <optional>

#include "units/break_off_rules.h"
#include "units/capture_context.h"
#include "units/free_unit_turn_state.h"
#include "units/hex_move_cost.h"
#include "units/unit_combat_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_redirect.h"
#include "units/unit_stay_rules.h"
#include "units/unit_supply_need.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kEnemyGroundKind = 2;
constexpr int kEnemyWaterKind = 7;
constexpr uint32_t kEnemyHexPriority = 1500;
constexpr uint32_t kEnemyHexUnitsAsked = 24;

namespace w = order_word;

constexpr uint32_t kHaltBefore = 0x1;            // order word 12
constexpr uint32_t kHaltBits = 0x11;             // order word 12: the halt and the halt kept
constexpr uint32_t kInAction = 0x8000;           // order word 11
constexpr uint32_t kNextHexCrowded = 0x20;       // move flag
constexpr uint32_t kTurnedBack = 0x400000;       // unit flag: never halts at a border
constexpr uint32_t kNoLivingOffLand = 1u << 29;  // type flag
constexpr int kCrowdInAction = 10;
constexpr int kCrowdAtRest = 17;
constexpr float kFuelToGoOn = 0.5f;
constexpr float kMostDisorder = 0.2f;
constexpr float kLeastMorale = 0.2f;

void Halt(UnitRecord& rec) { SetOrderBits(rec.confirmedOrders, w::kMask, kHaltBefore); }
void ClearHalt(UnitRecord& rec) {
  ClearOrderBits(rec.confirmedOrders, w::kMask, kHaltBits);
  ClearUnitFlags(rec.moveFlags, kNextHexCrowded);
}

}  // namespace

bool EnemiesAround(CWorld& world, const CUnitList& unit, uint32_t hex) {
  const std::optional<uint32_t> own = world.map.CellIndexOf(unit.Position());
  HexUnitQuery enemies;
  enemies.viewer = unit.rec.owner;
  enemies.relationMask = relation_mask::kAtWar;
  if (own) enemies.referenceCell = *own;
  for (int d = -1; d < 6; ++d) {
    const uint32_t around = d < 0 ? hex : world.map.Neighbour(hex, d);
    const std::optional<uint32_t> cell = around != 0 ? world.map.CellIndexOf(around) : std::nullopt;
    if (cell && FindHexUnits(world, *cell, enemies) > 0) return true;
  }
  return false;
}

void CheckHexContact(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  // Bit 0 of order word 12 also marks a unit arrived, and its low byte holds the landing states of
  // aircraft: only a unit stepping toward another hex under a move order is looked at.
  if (unit.type == nullptr || unit.type->group == kCirclingGroup ||
      (orders.word[w::kKinds] & order_word11::kGoToDestination) == 0)
    return;
  const uint32_t next = rec.contactHex;
  const std::optional<uint32_t> nextCell = next != 0 ? world.map.CellIndexOf(next) : std::nullopt;
  if (next == unit.Position() || !nextCell) return;
  if (rec.category == 0) {
    HexUnitQuery own;
    own.category = 0;
    own.viewer = rec.owner;
    own.relationMask = relation_mask::kSelf;
    const int limit = (orders.word[w::kKinds] & kInAction) != 0 ? kCrowdInAction : kCrowdAtRest;
    if (FindHexUnits(world, *nextCell, own) > limit) {
      SetUnitFlags(rec.moveFlags, kNextHexCrowded);
      return Halt(rec);
    }
  }
  if (rec.category == 1 || rec.category == 3) return ClearHalt(rec);
  if ((unit.type->typeFlags & kNoLivingOffLand) == 0 && !ShortOfSupplies(unit) &&
      (rec.flags & unit_supply::kFatigued) == 0)
    return ClearHalt(rec);
  if (!EnemiesAround(world, unit, next)) {
    const int hexOwner = world.map.Cell(*nextCell)->LoadOwner();
    const CRegion* owner = world.PlayerRegion(rec.owner);
    if (rec.branch == 2 || rec.branch == 3 || hexOwner == rec.owner || owner == nullptr) return ClearHalt(rec);
    const bool mayEnter =
        RegionLetsUnitsStand(*owner, rec.branch, hexOwner, IsWaterCell(world, *world.map.Cell(*nextCell)));
    if (mayEnter || (rec.flags & kTurnedBack) != 0 || owner->status == region_status::kActiveHuman)
      return ClearHalt(rec);
    return Halt(rec);
  }
  // Enemies ahead: the unit halts when they stand around its own hex too, so it meets them here.
  if (EnemiesAround(world, unit, unit.Position())) Halt(rec);
}

void UpdateAtHex(FreeTurnState& turn) {
  CWorld& world = turn.world;
  CUnitList& unit = turn.unit;
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const uint32_t reference = FightReferenceHex(rec);
  const std::optional<uint32_t> cell = reference != 0 ? world.map.CellIndexOf(reference) : std::nullopt;
  if (!cell || unit.type == nullptr) return;
  const HexCell& here = *world.map.Cell(*cell);
  const int hexOwner = here.LoadOwner();
  const bool onEnemyGround = rec.category == 0 && hexOwner != 0 && RegionsAtWar(world, rec.owner, hexOwner);
  const float fuel = unit.type->productNeed * rec.strength;
  if (!onEnemyGround && here.coverage != 0) {
    if (fuel <= 0.0f || ProductStock(rec) / fuel < kFuelToGoOn || QualityD(rec) > kMostDisorder ||
        QualityC(rec) < kLeastMorale)
      return;
  }
  // A unit carrying out a movement order keeps to it, and one breaking off keeps on its way home:
  // only a unit left to itself moves on to a neighbour.
  if ((orders.word[w::kKinds] & order_word11::kMovementKinds) != 0 || (rec.flags & break_off::kBreakingOff) != 0)
    return;
  const StepRules rules = turn.Rules();
  uint32_t best = 0;
  for (int d = 0; d < 6 && best == 0; ++d) {
    const uint32_t neighbour = world.map.Neighbour(reference, d);
    if (neighbour == 0 || HexStepCost(world, reference, d, rules) == 0) continue;
    const int holder = world.map.Cell(*world.map.CellIndexOf(neighbour))->LoadOwner();
    if (holder != 0 && holder != rec.owner && RegionsAtWar(world, rec.owner, holder)) best = neighbour;
  }
  if (best == 0) return;
  // Moving on by its own look is no new order: the unit's idle time keeps counting.
  const uint32_t stamp = rec.orderStamp;
  RedirectToHex(world, unit, best, false, true);
  rec.orderStamp = stamp;
  // The enemy ground it heads for is news to its own AI: a ground unit asks for units of kind 2 there,
  // a ship of kind 7.
  const int kind = rec.branch == 0 ? kEnemyGroundKind : rec.branch == 2 ? kEnemyWaterKind : 0;
  if (kind != 0)
    PushCaptureNotice(world, rec.owner, static_cast<uint16_t>(kind), *world.map.CellIndexOf(best), kEnemyHexPriority,
                      kEnemyHexUnitsAsked, false);
}
