// Units made for a region by commands 272 (on a hex) and 275 (without a place), and the stocks of a unit
// handed to a region (273).
//
// The working pass of a command makes the unit held back under the command's sequence number; the confirmed
// pass makes it again in place, field by field, exactly as the other machines make it from nothing, then
// enters it in its schedule list. Ids that the region draws itself come only from a confirmed pass, so every
// machine draws the same ones.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/debug_trace.h"
#include "regions/technology_table.h"
#include "units/unit_build_needs.h"
#include "units/unit_combat_fields.h"
#include "units/unit_schedule_rebuild.h"
#include "world/cheat_switches.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kDrawnIdBit = 0x800000;
constexpr uint32_t kIdCounterMask = 0x7FFFFF;
constexpr uint32_t kProducerFlag = 0x1000;  // main flag of a unit whose type has a production row
constexpr uint8_t kFacilityCategory = 6;
constexpr int kStructureScheduleKind = 4;
constexpr int kCentreScheduleKind = 5;
constexpr int kCarriedScheduleKind = 5;
constexpr int kCategoryKinds = 5;

// Deploy flags of the command and the order bits they give.
constexpr uint32_t kDeployHold = 0x1;
constexpr uint32_t kDeployActive = 0x2;
constexpr uint32_t kDeploySecondWord = 0x4;
constexpr uint32_t kOrderBitHold = 0x4000000;  // order word 12
constexpr uint32_t kOrderBitActive = 0x8000000;
constexpr uint32_t kOrderWord1Bit = 0x2000;

bool IsFacilityType(const UnitType& type) { return (type.typeFlags & unit_type_flags::kStructure) != 0; }

struct NewUnit {
  uint32_t id;
  int typeNumber;
  const UnitType* type;
  float strength;
  uint32_t position;  // 0 = no place on the map
  uint32_t deployFlags;
};

// A unit bought for a place on the map starts under construction in the reserve (its build remainder
// in the repair cost); the end of each day builds on it. A structure stands at once, and a unit made
// without a place is a reserve record of its own.
bool IsBoughtAtBase(const NewUnit& made) { return made.position != 0 && !IsFacilityType(*made.type); }

// "cheat onedaybuild": what a unit bought for the map has left to build, whatever its type.
constexpr float kOneDayBuildRemainder = 1.5f;

// Step of both passes: everything the unit takes from its type and the command.
void FillUnit(const CWorld& world, CUnitList& unit, const NewUnit& made, int region, bool confirmed) {
  const UnitType& type = *made.type;
  UnitRecord& rec = unit.rec;
  StoreUnitField(rec.typeNumber, static_cast<uint16_t>(made.typeNumber));
  StoreUnitField(unit.type, made.type);
  rec.id = made.id;
  rec.typeClass = type.classIndex;
  StoreUnitField(rec.owner, static_cast<uint8_t>(region));
  StoreUnitField(rec.flags, 0u);
  if (IsFacilityType(type)) SetUnitFlags(rec.flags, unit_flags::kStructure);
  if ((type.typeFlags & unit_type_flags::kPooled) != 0) SetUnitFlags(rec.flags, unit_flags::kCarried);
  if ((type.typeFlags2 & unit_type_flags2::kProducer) != 0) SetUnitFlags(rec.flags, kProducerFlag);
  if (!confirmed) SetUnitFlags(rec.flags, unit_flags::kHeldBack);
  if (IsFacilityType(type)) {
    rec.category = kFacilityCategory;
    for (uint32_t& word : rec.spotted.words) word = ~0u;
  } else {
    rec.category = type.category;
    rec.spotted = RegionSet{};
  }
  rec.branch = static_cast<uint8_t>(BranchOfType(type));
  rec.strength = rec.fullStrength = made.strength;
  unit.RepairCost() = 0.0f;
  ProductStock(rec) = made.strength * type.productNeed;
  SupplyStock(rec) = made.strength * type.supplyCapacity;
  CargoStock(rec) = made.strength * type.capacity;
  rec.column = static_cast<int16_t>(HexColumn(made.position));
  rec.row = static_cast<int16_t>(HexRow(made.position));
  if (IsBoughtAtBase(made))
    unit.RepairCost() = CheatSwitchOn(world, GameOptions::kCheatOneDayBuild)
                            ? kOneDayBuildRemainder
                            : StartingBuildRemainder(type, made.strength);

  UnitOrders& orders = confirmed ? rec.confirmedOrders : rec.workingOrders;
  orders = UnitOrders{};
  StoreOrderWord(orders, 4, made.position);
  if (IsBoughtAtBase(made))
    StoreOrderWord(orders, order_word::kDeployment, order_word15::kReserve | order_word15::kUnderRepair);
  const uint8_t byte3 = IsFacilityType(type) ? 31 : 15;
  StoreOrderWord(orders, 0, static_cast<uint32_t>(byte3) << 24);
  if ((made.deployFlags & kDeployActive) != 0) SetOrderBits(orders, 12, kOrderBitActive);
  if ((made.deployFlags & kDeployHold) != 0) SetOrderBits(orders, 12, kOrderBitHold);
  if ((made.deployFlags & kDeploySecondWord) != 0) SetOrderBits(orders, 1, kOrderWord1Bit);
  unit.RecomputeCombatValues();
}

// The schedule list of the unit's kind, or nothing for a category outside the lists.
std::optional<int> ScheduleKindOf(const CUnitList& unit) {
  const UnitType& type = *unit.type;
  if (IsFacilityType(type))
    return (type.typeFlags2 & unit_type_flags2::kCentreType) != 0 ? kCentreScheduleKind : kStructureScheduleKind;
  if ((unit.rec.flags & unit_flags::kCarried) != 0) return kCarriedScheduleKind;
  if (unit.rec.category < kCategoryKinds) return unit.rec.category;
  return std::nullopt;
}

bool IsUnderConstruction(const CUnitList& unit) {
  constexpr uint32_t kBuilding = order_word15::kReserve | order_word15::kUnderRepair;
  return (unit.rec.confirmedOrders.word[order_word::kDeployment] & kBuilding) == kBuilding;
}

// A unit is known by its number within its class ("4th Div."): a new unit of a type that is neither a
// structure nor pooled takes the number one above the highest that the region's units of its class
// carry. Units held back by a working pass (this machine's alone) do not count, so every machine
// numbers alike. Called under the units lock.
uint16_t NextSerialOfClass(CWorld& world, const CUnitList& made) {
  constexpr uint32_t kUnnumbered = unit_type_flags::kStructure | unit_type_flags::kPooled;
  if ((made.type->typeFlags & kUnnumbered) != 0) return 0;
  uint16_t highest = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (&unit != &made && !unit.IsHeldBack() && unit.rec.owner == made.rec.owner &&
        unit.rec.typeClass == made.rec.typeClass)
      highest = std::max(highest, unit.rec.serial);
    return true;
  });
  return highest == UINT16_MAX ? highest : static_cast<uint16_t>(highest + 1);
}

// Step of the confirmed pass: the unit joins the game that every machine shares.
void ConfirmUnit(CWorld& world, CRegion& region, CUnitList& unit) {
  ClearUnitFlags(unit.rec.flags, unit_flags::kHeldBack);
  if (!IsFacilityType(*unit.type)) ++region.unitCounter;
  if (unit.rec.outstandingChanges <= 0) CopyOrders(unit.rec.workingOrders, unit.rec.confirmedOrders);
  if (IsUnderConstruction(unit)) {
    // Not on the map until it is finished and deployed.
    if (unit.scheduleEntry == nullptr) FileUnit(world, unit);
    return;
  }
  if (const std::optional<uint32_t> cell =
          unit.rec.column != 0 || unit.rec.row != 0 ? world.map.CellIndexOf(unit.Position()) : std::nullopt)
    world.InsertUnitOnHex(*cell, unit);  // now counted in the hex's summaries
  if ((unit.rec.flags & unit_flags::kDead) != 0 || unit.scheduleEntry != nullptr) return;
  const std::optional<int> kind = ScheduleKindOf(unit);
  UnitScheduleList* list = kind ? world.schedules.List(0, unit.rec.owner, *kind) : nullptr;
  if (list == nullptr) {
    DebugTrace("unit %08X: no schedule list for category %d\n", unit.rec.id, unit.rec.category);
    return;
  }
  list->Add(unit);
}

// Makes (or, confirmed, takes over) the unit; false when the command is refused. Position 0 is no position:
// the unit is made without a place on the map.
bool MakeUnit(CWorld& world, CRegion& region, bool confirmed, uint32_t unitId, int typeId, float strength, uint32_t hex,
              uint32_t deployFlags) {
  const UnitType* type = UnitTypeInTable(world, typeId);
  if (type == nullptr) {
    DebugTrace("region %d: unit of type %d not made: no such type\n", region.regionNumber, typeId);
    return false;
  }
  if (!std::isfinite(strength) || strength < 0.0f) {
    DebugTrace("region %d: unit of type %d not made: strength %g\n", region.regionNumber, typeId, strength);
    return false;
  }
  const std::optional<uint32_t> cell = hex != 0 ? world.map.CellIndexOf(hex) : std::nullopt;
  if (hex != 0 && !cell) {
    DebugTrace("region %d: unit of type %d not made: hex %08X off the map\n", region.regionNumber, typeId, hex);
    return false;
  }
  if (unitId == 0) {
    // Only the confirmed pass draws, so that every machine draws the same id.
    if (!confirmed) return false;
    unitId = static_cast<uint32_t>(region.regionNumber) << 24 | kDrawnIdBit | (++region.unitCounter & kIdCounterMask);
  }

  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  CUnitList* unit = world.FindUnitById(unitId);
  if (unit != nullptr && unit->rec.owner != region.regionNumber) {
    DebugTrace("region %d: unit %08X not made: the id is another region's\n", region.regionNumber, unitId);
    return false;
  }
  if (unit != nullptr && !unit->IsHeldBack()) {
    // Already part of the game: only the confirmed step is left to do.
    if (confirmed) ConfirmUnit(world, region, *unit);
    return confirmed;
  }
  if (unit != nullptr && !confirmed) return false;  // the same command's working pass ran twice
  if (unit == nullptr) {
    auto created = std::make_unique<CUnitList>();
    created->rec.id = unitId;
    unit = world.AddUnit(std::move(created));
  }
  const NewUnit made{unitId, typeId, type, strength, hex, deployFlags};
  FillUnit(world, *unit, made, region.regionNumber, confirmed);
  if (confirmed) StoreUnitField(unit->rec.serial, NextSerialOfClass(world, *unit));
  if (cell && !IsBoughtAtBase(made)) world.InsertUnitOnHex(*cell, *unit);
  if (confirmed) ConfirmUnit(world, region, *unit);
  return true;
}

}  // namespace

void CRegion::CreateUnit(CWorld& world, bool confirmed, uint32_t unitId, int typeId, float strength, uint32_t hex,
                         uint32_t flags) {
  if (MakeUnit(world, *this, confirmed, unitId, typeId, strength, hex, flags)) FinishChange(confirmed);
}

void CRegion::CreateUnitRecord(CWorld& world, bool confirmed, uint32_t unitId, int typeId, int32_t strength,
                               uint32_t flags) {
  if (MakeUnit(world, *this, confirmed, unitId, typeId, static_cast<float>(strength), 0, flags))
    FinishChange(confirmed);
}

void CRegion::AbsorbUnitStocks(CWorld& world, uint32_t unitId, int region) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  CUnitList* unit = unitId != 0 ? world.FindUnitById(unitId) : nullptr;
  if (unit == nullptr || !unit->IsLive() || unit->IsHeldBack()) return;
  CRegion* receiver = world.PlayerRegion(region == -1 ? unit->rec.owner : region);
  if (receiver == nullptr) {
    DebugTrace("unit %08X: stocks not handed over: no region %d\n", unitId, region);
    return;
  }
  // The product stock joins the region's first product; the supply and cargo stocks stay with the unit until
  // the region keeps a supply pool.
  float& productStock = ProductStock(unit->rec);
  if ((unit->rec.flags & unit_flags::kCarried) == 0) receiver->productRows[0].word[product_row::kStock] += productStock;
  productStock = 0.0f;
  unit->RecomputeCombatValues();
}
