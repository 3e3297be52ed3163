#include "units/standing_hex_review.h"

#include <algorithm>
#include <optional>

#include "units/hex_capture.h"
#include "units/hex_owner_notice.h"
#include "units/next_step_plan.h"
#include "units/unit_motion_fields.h"
#include "units/unit_numbers.h"
#include "units/unit_order_setters.h"
#include "units/unit_stay_rules.h"
#include "units/unit_supply_need.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

namespace w = order_word;

constexpr uint32_t kHoldGround = 0x4000;                 // order word 13: the unit keeps off others' ground
constexpr uint32_t kHoldOrWait = 0x40004000;             // order word 13: the unit stays where it is put
constexpr uint32_t kOccupyOrder = 0x10000;               // order word 11: the unit is ordered to take ground
constexpr uint32_t kMovedOn = 0x400000;                  // order word 1: the unit moved on from ground it cannot take
constexpr uint32_t kNoOccupation = 0x440000;             // unit flags: turned back or fatigued
constexpr uint32_t kHeadingForCarrierBased = 0x1100000;  // unit flags: both marks of a carrier's aircraft
constexpr uint32_t kNeverOccupies = 1u << 29;            // type flag: a ground type that takes no ground
constexpr uint32_t kToldOfEntries = 0x8;                 // sharing flag: the region's AI hears of every entry
constexpr uint32_t kAnyOrderKind = 0xFFFF00;             // order word 11: target or destination kinds
constexpr int kIntrusionNotice = 127;
constexpr int kUnitOnGround = 2;  // intrusion kind: a unit stands on the region's ground
constexpr float kSupplyPerHexTaken = 0.125f;

// The type's occupation values: the two per-element stock values of a ground type.
bool TypeCanOccupy(const CUnitList& unit) {
  return unit.rec.category == 0 && (unit.type->productNeed != 0.0f || unit.type->supplyCapacity != 0.0f);
}

// Whether the unit's type, orders and state let it take ground of `hexOwner` (the region's own rule
// aside: a region without "nocapland").
bool UnitMayOccupy(const CUnitList& unit, int hexOwner) {
  const UnitRecord& rec = unit.rec;
  const UnitType* type = unit.type;
  if (type == nullptr || (type->typeFlags & unit_type_flags::kNeverFights) != 0 || !TypeCanOccupy(unit)) return false;
  const UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[w::kWord13] & kHoldGround) != 0 && (orders.word[w::kKinds] & kOccupyOrder) == 0) return false;
  if (ShortOfSupplies(unit) && hexOwner != rec.owner) return false;
  return (rec.flags & motion_flags::kFatigued) == 0;
}

bool TakesNoGround(const CRegion* region) {
  return region == nullptr || (region->regionFlags & region_flags::kNoCapitalLand) != 0;
}

// The region that controls the hex owner: the owner (the placeholder record for unowned ground), or
// the region its parent id names.
CRegion* ControllingRegion(CWorld& world, int hexOwner) {
  CRegion* owner = hexOwner != 0 ? world.PlayerRegion(hexOwner) : world.RegionRecordAt(0);
  if (owner != nullptr && owner->parentRegion != 0) {
    CRegion* parent = world.FindRegionById(owner->parentRegion);
    if (parent != nullptr) return parent;
  }
  return owner;
}

bool EnemyStandsOn(CWorld& world, int viewer, uint32_t cell) {
  HexUnitQuery enemies;
  enemies.viewer = viewer;
  enemies.relationMask = relation_mask::kAtWar;
  return AnyHexUnits(world, cell, enemies);
}

int RelationClass(CWorld& world, const CUnitList& unit, int hexOwner) {
  const CRegion* owner = world.PlayerRegion(unit.rec.owner);
  return owner != nullptr ? owner->GetRelationClass(true, hexOwner) : relation_class::kNeutral;
}

}  // namespace

StandingHexView ClassifyStandingHex(CWorld& world, CUnitList& unit, uint32_t hex, uint32_t cell, int baseOwner) {
  UnitRecord& rec = unit.rec;
  StandingHexView view;
  view.hex = hex;
  view.cell = cell;
  view.hexOwner = world.map.Cell(cell)->LoadOwner();
  view.actingRegion = rec.owner;
  const CRegion* owner = world.PlayerRegion(rec.owner);
  view.sharesBranch = owner != nullptr && SharesBranchKnowledge(*owner, rec.branch, view.hexOwner);
  if (view.sharesBranch) ClearUnitFlags(rec.flags, motion_flags::kTurnedBack);
  view.relationClass = RelationClass(world, unit, view.hexOwner);
  view.mayOccupy = UnitMayOccupy(unit, view.hexOwner) && !TakesNoGround(owner);
  // An ally holding the unit's base and at war with the hex owner makes the hex enemy ground, taken
  // for that ally.
  const CRegion* base = baseOwner != 0 ? world.PlayerRegion(baseOwner) : nullptr;
  if (base != nullptr && owner != nullptr) {
    const CRegion* ally = base;
    if (base->parentRegion != 0 && base->parentRegion != owner->regionId)
      ally = world.FindRegionById(base->parentRegion);
    if (ally != nullptr &&
        owner->HasRelation(true, ally->regionNumber, relation_mask::kAllied | relation_mask::kTreatySlot10) &&
        ally->regionNumber != owner->regionNumber &&
        ally->GetRelationClass(true, view.hexOwner) == relation_class::kAtWar && !TakesNoGround(ally) &&
        !TakesNoGround(base)) {
      view.relationClass = relation_class::kAtWar;
      view.actingRegion = baseOwner;
      view.mayOccupy = UnitMayOccupy(unit, view.hexOwner);
    }
  }
  return view;
}

bool HexOwnerIsAware(CWorld& world, const CUnitList& unit, int hexOwner) {
  if ((world.sessionSettings.optionFlags & session_options::kFogOfWar) == 0 || hexOwner == unit.rec.owner) return true;
  const CRegion* owner = world.PlayerRegion(hexOwner);
  return owner != nullptr && SeenBy(*owner, unit);
}

bool TurnBackFromForbiddenGround(CWorld& world, CUnitList& unit, StandingHexView& view,
                                 const RegionSet* ownerEntrySet) {
  UnitRecord& rec = unit.rec;
  if (rec.branch > 2) return false;
  if (ownerEntrySet != nullptr && view.actingRegion == rec.owner) {
    if (ownerEntrySet->Has(view.hexOwner)) return false;
  } else {
    const CRegion* acting = world.PlayerRegion(view.actingRegion);
    if (acting == nullptr || acting->EntrySet(rec.branch, nullptr).Has(view.hexOwner)) return false;
  }
  ChangeToNoDestination(unit, true, 1);
  PlanNextStep(world, unit, false, true, kAnyRelation);
  view.mayOccupy = false;
  SetUnitFlags(rec.flags, motion_flags::kTurnedBack);
  return true;
}

void ReactToNeutralIntrusion(CWorld& world, CUnitList& unit, StandingHexView& view) {
  const UnitRecord& rec = unit.rec;
  CRegion* owner = world.PlayerRegion(view.hexOwner);
  if (owner == nullptr) return;
  if (owner->OnMilitaryIncident(world, rec.owner, kUnitOnGround, rec.branch) == 0)
    owner->RaiseEvent(world, view.hexOwner, kIntrusionNotice, nullptr, rec.branch, rec.owner, rec.owner, view.hex, 0,
                      false);
  view.relationClass = RelationClass(world, unit, view.hexOwner);
}

void TellHexOwner(CWorld& world, CUnitList& unit, const StandingHexView& view) {
  UnitRecord& rec = unit.rec;
  CRegion* owner = world.PlayerRegion(view.hexOwner);
  const bool asksToBeTold = owner != nullptr && (owner->confirmed.sharingFlags & kToldOfEntries) != 0;
  const bool tell = (rec.moveFlags & motion_flags::kOwnerAlerted) == 0 &&
                    (view.relationClass == relation_class::kAtWar || asksToBeTold);
  CRegion* controller = ControllingRegion(world, view.hexOwner);
  NotifyHexOwnerAi(world, unit, controller, tell);
  if (tell) SetUnitFlags(rec.moveFlags, motion_flags::kOwnerAlerted);
  // The owner's units now seek out the intruder's region in their map-wide search; whether one of its
  // units is fair game is still the contact test's to say, where that unit stands.
  if (owner != nullptr) owner->targetRegionSet.Add(rec.owner);
}

void MoveOnWithoutOccupation(CWorld& world, CUnitList& unit) {
  UnitRecord& rec = unit.rec;
  UnitOrders& orders = rec.confirmedOrders;
  const bool moving = (orders.word[w::kKinds] & order_word11::kMovementKinds) != 0;
  if ((rec.flags & motion_flags::kTurnedBack) != 0 && !moving && (orders.word[w::kWord13] & kHoldGround) == 0) {
    PlanNextStep(world, unit, false, true, kAnyRelation);
    return;
  }
  if (rec.branch != 0 || rec.category == 1 || rec.category == 3 || unit.type == nullptr) return;
  const bool cannotHold = (unit.type->typeFlags & kNeverOccupies) != 0 || ShortOfSupplies(unit) ||
                          !TypeCanOccupy(unit) || (rec.flags & motion_flags::kFatigued) != 0;
  // The owner's initiative for ground units is not kept (no record field holds it): every owner
  // counts as taking the initiative, so its orders alone keep such a unit where it is.
  if (!cannotHold || moving || (orders.word[w::kWord13] & kHoldOrWait) != 0) return;
  PlanNextStep(world, unit, false, true, kAnyRelation);
  SetOrderBits(orders, w::kExtraFlags, kMovedOn);
}

bool OccupyStandingHex(CWorld& world, CUnitList& unit, const StandingHexView& view) {
  UnitRecord& rec = unit.rec;
  // Only an enemy's ground changes hands: the unit's own, an ally's or a neutral's stays theirs.
  if (view.relationClass != relation_class::kAtWar || view.hexOwner == 0) return true;
  if (EnemyStandsOn(world, rec.owner, view.cell)) {
    SetUnitFlags(rec.flags, motion_flags::kAmongEnemies);
    return true;
  }
  bool enemyNear = false;
  for (int direction = 0; direction < 6 && !enemyNear; ++direction) {
    const std::optional<uint32_t> next = world.map.CellIndexOf(world.map.Neighbour(view.hex, direction));
    enemyNear = next && EnemyStandsOn(world, rec.owner, *next);
  }
  const int32_t count =
      CaptureHex(world, view.cell, view.actingRegion, !enemyNear, relation_mask::kAtWar, rec.branch, false, false);
  if (!unit.IsLive()) return false;
  if (count > 0) SupplyStock(rec) = std::max(0.0f, SupplyStock(rec) - SupplyNeed(unit) * kSupplyPerHexTaken * count);
  ClearUnitFlags(rec.flags, unit_flags::kFullySupplied);
  return true;
}

bool ReviewStandingHex(CWorld& world, CUnitList& unit, int baseOwner, const RegionSet* ownerEntrySet) {
  UnitRecord& rec = unit.rec;
  if ((rec.flags & unit_flags::kCarried) != 0 || unit.type == nullptr) return true;
  const uint32_t hex = unit.Position();
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return true;
  StandingHexView view = ClassifyStandingHex(world, unit, hex, *cell, baseOwner);
  // Ground its owner shares with the unit's needs no more judging: it may stand there. On its own
  // ground an idle unit marks the hex with what its type brings.
  if (view.sharesBranch && view.relationClass == relation_class::kSelf && (rec.flags & motion_flags::kTurned) == 0 &&
      (rec.confirmedOrders.word[w::kKinds] & kAnyOrderKind) == 0)
    world.map.Cell(*cell)->SetCellFlagBits(PresenceCapabilities(*unit.type));
  if (view.sharesBranch || (rec.flags & unit_flags::kBaseBound) != 0) return unit.IsLive();
  view.ownerAware = HexOwnerIsAware(world, unit, view.hexOwner);
  if ((rec.flags & kNoOccupation) != 0 || view.hexOwner == 0 ||
      (rec.flags & kHeadingForCarrierBased) == kHeadingForCarrierBased) {
    view.mayOccupy = false;
  } else {
    if (!TurnBackFromForbiddenGround(world, unit, view, ownerEntrySet) &&
        view.relationClass == relation_class::kNeutral && (view.ownerAware || view.mayOccupy))
      ReactToNeutralIntrusion(world, unit, view);
    if (view.ownerAware) TellHexOwner(world, unit, view);
  }
  if (!view.mayOccupy) {
    MoveOnWithoutOccupation(world, unit);
    return unit.IsLive();
  }
  return OccupyStandingHex(world, unit, view) && unit.IsLive();
}
