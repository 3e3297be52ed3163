/*
 * Turns a filled order-of-battle line into units in the world. The line's own unit is completed
 * first (type, hex data, strength, orders, stocks) and then serves as the pattern for its copies,
 * so what is set before the copying loop reaches them too. It enters the world last, because the
 * loop still reads it. The entry gives up its unit at the start, and a return without AddUnit
 * frees it.
 */
#include "units/order_of_battle_unit.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "units/order_of_battle_entry.h"
#include "units/unit_combat_fields.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr uint32_t kOrderWord15Reserve = 0x1;
constexpr uint32_t kOrderWord15Damaged = 0x3;
constexpr uint8_t kStructureOrderByte3 = 31;
constexpr uint8_t kUnitOrderByte3 = 15;
constexpr int16_t kReserveCode = 1;
constexpr float kUnpooledQuality = 0.7f;
constexpr float kPooledQuality = 1.0f;

// The pointer leads into the world's type table and is null for a number past its end, so callers
// must allow for a missing type.
const UnitType* TypeOf(const CWorld& world, uint16_t number) {
  return number < world.unitTypes.size() ? &world.unitTypes[number] : nullptr;
}

bool HasTypeFlag(const UnitType* type, uint32_t flag) { return type != nullptr && (type->typeFlags & flag) != 0; }

// The three stocks of a unit of `strength` elements, in record order (100, 104, 108).
void SetStocks(UnitRecord& rec, const UnitType* type) {
  if (type == nullptr) {
    ProductStock(rec) = SupplyStock(rec) = CargoStock(rec) = 0.0f;
    return;
  }
  ProductStock(rec) = rec.strength * type->productNeed;
  SupplyStock(rec) = rec.strength * type->supplyCapacity;
  CargoStock(rec) = rec.strength * type->capacity;
}

// The structure standing at the centre of the hex at `position`: the one a queued unit waits in.
CUnitList* CentreStructureAt(CWorld& world, uint32_t position) {
  CUnitList* centre = nullptr;
  world.ForEachUnit([&](CUnitList& unit) {
    const bool structure = unit.IsStructure() || HasTypeFlag(unit.type, unit_type_flags::kStructure);
    if (!unit.IsLive() || !structure || unit.rec.positionByte != kHexCentrePosition || unit.Position() != position)
      return true;
    centre = &unit;
    return false;
  });
  return centre;
}

// A copy of a finished line's unit with an id of its own.
std::unique_ptr<CUnitList> CopyOfLine(CWorld& world, const CUnitList& line) {
  auto copy = std::make_unique<CUnitList>();
  CopyUnitRecord(*copy, line);
  // Drawn after the record is copied, or the copy would keep the line's id.
  copy->rec.id = world.DrawObjectId();
  if (copy->rec.serial != 0) copy->rec.serial = static_cast<uint16_t>(line.rec.serial + 1);
  return copy;
}

// The line's count of units: not a number counts as none, and a count beyond the limit is cut to it
// (a huge count would otherwise never run down, 1.0 being lost in its rounding).
float CountOfLine(CWorld& world, const CUnitList& unit) {
  const float count = unit.rec.copyCount;
  // The comparison is negated so that NaN, which fails every ordered comparison, lands here along
  // with zero and negatives.
  if (!(count > 0.0f)) return 0.0f;
  if (count <= static_cast<float>(kMaxUnitsPerOrderOfBattleLine)) return count;
  world.setupLog->Line("Unit line (type #%d at X:%03d Y:%03d) asks for more than %d units: %d are made\n",
                       unit.rec.typeNumber, unit.rec.column, unit.rec.row, kMaxUnitsPerOrderOfBattleLine,
                       kMaxUnitsPerOrderOfBattleLine);
  return static_cast<float>(kMaxUnitsPerOrderOfBattleLine);
}

}  // namespace

void FinishOrderOfBattleUnit(CWorld& world, OrderOfBattleEntry& entry) {
  std::unique_ptr<CUnitList> unit = std::move(entry.created);
  entry.unit = nullptr;
  const std::string name = std::move(entry.typeSlotText);
  entry.typeSlotText.clear();
  if (unit == nullptr || unit->rec.typeNumber == 0) return;
  UnitRecord& rec = unit->rec;
  // A number outside the table keeps no type: the set-up reports the unit and marks it dead.
  const UnitType* type = TypeOf(world, rec.typeNumber);
  unit->type = type;
  const bool structure = HasTypeFlag(type, unit_type_flags::kStructure);
  float count = CountOfLine(world, *unit);
  // A structure may go on without a count, which never makes copies of it.
  if (count == 0.0f && !structure) {
    world.setupLog->Line("Unit line (type #%d at X:%03d Y:%03d) has no count above 0: no unit made\n",
                         rec.typeNumber, rec.column, rec.row);
    return;
  }

  if (rec.typeNumber == kQueuedUnitType) {
    // The line adds 1 to the centre whatever its own count says, and its unit is freed. The centre
    // must already be on the list, with its copyCount started from the 0 set when its own line was
    // finished.
    if (structure && unit->Position() != 0)
      if (CUnitList* centre = CentreStructureAt(world, unit->Position())) centre->rec.copyCount += 1.0f;
    return;
  }

  const std::optional<uint32_t> cell = world.map.CellIndexOf(unit->Position());
  if (structure && cell && !name.empty() && rec.positionByte == kHexCentrePosition)
    world.SetHexPlaceName(*cell, name.c_str());
  if (structure && cell) {
    const HexCell& hex = *world.map.Cell(*cell);
    rec.owner = hex.owner;
    rec.byte23 = hex.occupancy;
  }

  if (rec.fullStrength == 0.0f && type != nullptr) rec.fullStrength = type->strength;
  if (rec.strength == 0.0f) rec.strength = rec.fullStrength;
  // Strength is worked out from full strength, not from the strength the line gave: a full
  // strength of 8 with 0.25 damage leaves 6. A fraction above 1 counts as 1 and leaves 0.
  if (rec.damageFraction > 0.0f) {
    SetOrderBits(rec.confirmedOrders, 15, kOrderWord15Damaged);
    rec.strength = (1.0f - std::min(rec.damageFraction, 1.0f)) * rec.fullStrength;
  }

  StoreOrderWord(rec.confirmedOrders, 4, unit->Position());
  rec.damageFraction = 0.0f;
  SetOrderByteValue(rec.confirmedOrders, kOrderByte3, structure ? kStructureOrderByte3 : kUnitOrderByte3);
  rec.facingCopy = rec.facing;
  SetStocks(rec, type);
  // Read before the field is cleared on the next line; the order bit is set further down, and only
  // for units that are not pooled.
  const bool reserve = rec.outstandingChanges == kReserveCode;
  rec.outstandingChanges = 0;
  rec.copyCount = 0.0f;
  rec.actionStep = rec.basedCount = rec.combatBonus = rec.cooldown = 0;
  rec.float156 = 0.0f;

  if (HasTypeFlag(type, unit_type_flags::kPooled)) {
    // A pooled line stays one unit: strength 10 with a count of 5 enters as 15, with no copies.
    rec.strength += count;
    rec.qualityFactors[0] = rec.qualityFactors[1] = kPooledQuality;
    world.AddUnit(std::move(unit));
    return;
  }

  rec.qualityFactors[0] = rec.qualityFactors[1] = kUnpooledQuality;
  if (reserve) SetOrderBits(rec.confirmedOrders, 15, kOrderWord15Reserve);
  if (!structure) {
    // A count of 2.5 makes one full copy and leaves 1.5, which is halved to 0.75 for a second copy
    // and for the line's own unit: 1 + 0.75 + 0.75 = 2.5. A count of 3 makes two full copies and
    // leaves 1 for the unit itself.
    while (count > 1.0f) {
      std::unique_ptr<CUnitList> copy = CopyOfLine(world, *unit);
      if (count < 2.0f) {
        // The last two share what is left.
        count *= 0.5f;
        copy->rec.strength *= count;
        copy->rec.fullStrength *= count;
      } else {
        count -= 1.0f;
      }
      SetStocks(copy->rec, type);
      world.AddUnit(std::move(copy));
    }
    // Reached after a split or with a line count below 1. Stocks are proportional to strength, so
    // scaling them gives what SetStocks would.
    if (count > 0.0f && count < 1.0f) {
      rec.strength *= count;
      rec.fullStrength *= count;
      for (float& stock : rec.stocks) stock *= count;
    }
  }
  world.AddUnit(std::move(unit));
}
