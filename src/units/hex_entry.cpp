#include "units/hex_entry.h"

#include <algorithm>

#include "units/hex_capture.h"
#include "units/unit_motion_fields.h"
#include "world/hex_position.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kHoldGround = 0x4000;      // order word 13: the unit keeps off others' ground
constexpr uint32_t kOccupyOrder = 0x10000;    // order word 11: the unit is ordered to take ground
constexpr uint32_t kNoOccupation = 0x440000;  // unit flags: turned back or fatigued
constexpr float kShortOfSupplies = 0.99f;
constexpr float kSupplyPerHexTaken = 0.125f;

// The supplies the unit needs at full stocks.
float SupplyNeed(const CUnitList& unit) { return unit.type->value80 * unit.rec.strength * kShortOfSupplies; }

bool EnemyStandsOn(CWorld& world, const CUnitList& unit, uint32_t cell) {
  HexUnitQuery enemies;
  enemies.viewer = unit.rec.owner;
  enemies.relationMask = relation_mask::kAtWar;
  return FindHexUnits(world, cell, enemies) > 0;
}

// The hex taken for the unit's owner, with its open neighbours when no enemy stands next to it.
// False when the unit did not survive it.
bool TakeHex(CWorld& world, CUnitList& unit, uint32_t hex, uint32_t cell) {
  UnitRecord& rec = unit.rec;
  const HexCell& taken = *world.map.Cell(cell);
  const CRegion* owner = world.PlayerRegion(rec.owner);
  if (taken.owner == 0 || taken.owner == rec.owner || owner == nullptr ||
      !owner->HasRelation(true, taken.owner, relation_mask::kAtWar) || EnemyStandsOn(world, unit, cell))
    return true;
  bool enemyNear = false;
  for (int direction = 0; direction < 6 && !enemyNear; ++direction) {
    const std::optional<uint32_t> next = world.map.CellIndexOf(world.map.Neighbour(hex, direction));
    enemyNear = next && EnemyStandsOn(world, unit, *next);
  }
  const int32_t count = CaptureHex(world, cell, rec.owner, !enemyNear, relation_mask::kAtWar, rec.branch, false, false);
  if (!unit.IsLive()) return false;
  if (count > 0) rec.stocks[1] = std::max(0.0f, rec.stocks[1] - SupplyNeed(unit) * kSupplyPerHexTaken * count);
  return true;
}

}  // namespace

bool MayOccupy(const CWorld& world, const CUnitList& unit, int hexOwner) {
  const UnitRecord& rec = unit.rec;
  const UnitType* type = unit.type;
  if (type == nullptr || (type->typeFlags & unit_type_flags::kNeverFights) != 0) return false;
  // The occupying types: ground types with stocks (the counts the full order's resupply rule reads).
  if (rec.category != 0 || (type->value80 == 0.0f && type->value88 == 0.0f)) return false;
  const UnitOrders& orders = rec.confirmedOrders;
  if ((orders.word[order_word::kWord13] & kHoldGround) != 0 && (orders.word[order_word::kKinds] & kOccupyOrder) == 0)
    return false;
  if (SupplyNeed(unit) > rec.stocks[1] && hexOwner != rec.owner) return false;
  if ((rec.flags & motion_flags::kFatigued) != 0) return false;
  const CRegion* owner = const_cast<CWorld&>(world).PlayerRegion(rec.owner);
  return owner != nullptr && (owner->regionFlags & region_flags::kNoCapitalLand) == 0;
}

void LeaveHex(CWorld& world, CUnitList& unit) {
  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit.Position());
  if (!cell) return;
  world.RemoveUnitFromHex(*cell, unit);
  const HexCell* left = world.map.Cell(*cell);
  if (left != nullptr && (left->occupancy & hex_occupancy::kCategoryBits) != 0) RecountHexCapabilities(world, *cell);
}

bool EnterHex(CWorld& world, CUnitList& unit, uint32_t hex) {
  UnitRecord& rec = unit.rec;
  StoreUnitField(rec.column, static_cast<int16_t>(HexColumn(hex)));
  StoreUnitField(rec.row, static_cast<int16_t>(HexRow(hex)));
  const bool onMap = (rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
  if (!unit.IsLive() || !onMap || rec.carrier != 0) return true;
  const std::optional<uint32_t> cell = world.map.CellIndexOf(hex);
  if (!cell) return true;
  world.InsertUnitOnHex(*cell, unit);
  ClearUnitFlags(rec.moveFlags, motion_flags::kOwnerAlerted);
  const HexCell& entered = *world.map.Cell(*cell);
  if ((rec.flags & kNoOccupation) != 0 || !MayOccupy(world, unit, entered.owner)) return true;
  return TakeHex(world, unit, hex, *cell);
}
