#include "units/place_new_unit.h"

#include <memory>

#include "units/unit_order_setters.h"
#include "world/cell_position.h"
#include "world/hex_links.h"
#include "world/world.h"

namespace {

constexpr uint32_t kCentreTypeFlag2 = 0x1000;
constexpr uint32_t kRefitOrder12 = 0x80000000;
constexpr uint32_t kReserveOrder15 = 0x1;
constexpr uint32_t kRepairOrder15 = 0x2;

CUnitList* LiveCentre(CWorld& world, uint32_t cell, bool confirmed) {
  CUnitList* centre = nullptr;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsLive() || !unit.IsStructure() || unit.rec.positionByte != kHexCentrePosition) return true;
    if (confirmed && unit.IsHeldBack()) return true;
    centre = &unit;
    return false;
  });
  return centre;
}

// The held-back unit that this machine's working pass placed with the same id.
CUnitList* WorkingPassUnit(CWorld& world, uint32_t cell, uint32_t id) {
  CUnitList* found = nullptr;
  world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (unit.rec.id != id || !unit.IsHeldBack() || !unit.IsStructure()) return true;
    found = &unit;
    return false;
  });
  return found;
}

}  // namespace

int PlaceNewUnit(CWorld& world, uint32_t cell, bool confirmed, uint32_t id, int region, int typeNumber,
                 float strength, bool checkOnly, bool complete, uint8_t) {
  // The units lock keeps the centre test and the placement one step against the other pass.
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  HexCell* hex = world.map.Cell(cell);
  if (hex == nullptr || typeNumber <= 0 || static_cast<size_t>(typeNumber) >= world.unitTypes.size()) return 0;
  if (!RegionMayBuildOnHex(world, *hex, region)) return 0;
  const UnitType& type = world.unitTypes[static_cast<size_t>(typeNumber)];
  const bool centreType = typeNumber == kJunctionUnitType || (type.typeFlags2 & kCentreTypeFlag2) != 0;
  if (!centreType || LiveCentre(world, cell, confirmed) != nullptr) return 0;
  if (checkOnly) return 1;

  CUnitList* unit = confirmed ? WorkingPassUnit(world, cell, id) : nullptr;
  if (unit == nullptr) {
    auto created = std::make_unique<CUnitList>();
    const uint32_t position = CellPosition(world.map, cell);
    created->rec.id = id;
    created->rec.column = static_cast<int16_t>(HexColumn(position));
    created->rec.row = static_cast<int16_t>(HexRow(position));
    unit = world.AddUnit(std::move(created));
  }
  unit->rec.owner = static_cast<uint8_t>(region);
  unit->SetType(world, confirmed, typeNumber, kHexCentrePosition);
  UnitOrders& orders = confirmed ? unit->rec.confirmedOrders : unit->rec.workingOrders;
  orders.word[15] &= ~kReserveOrder15;
  if (confirmed) {
    unit->rec.fullStrength = strength;
    unit->rec.strength = complete ? strength : 0.0f;
    const float missing = unit->rec.fullStrength - unit->rec.strength;
    unit->RepairCost() = missing > 0.0f ? missing * type.baseValue : 0.0f;
    for (UnitOrders* block : {&unit->rec.confirmedOrders, &unit->rec.workingOrders}) {
      if (missing > 0.0f) {
        block->word[15] |= kRepairOrder15;
      } else {
        block->word[15] &= ~kRepairOrder15;
      }
    }
  }
  // Without the complete flag the structure is under construction: in refit.
  if (!complete) {
    orders.word[12] |= kRefitOrder12;
    orders.word[15] |= kReserveOrder15 | kRepairOrder15;
  } else {
    orders.word[12] &= ~kRefitOrder12;
  }
  world.InsertUnitOnHex(cell, *unit);
  CountOrderChange(*unit, confirmed);
  return 1;
}
