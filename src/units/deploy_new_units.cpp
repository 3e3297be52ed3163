#include "units/deploy_new_units.h"

#include <memory>
#include <optional>

#include "world/unit_order_bits.h"
#include "world/world.h"

CUnitList* DeployNewUnits(CWorld& world, int region, int typeNumber, int count, uint32_t position) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  const std::optional<uint32_t> cell = world.map.CellIndexOf(position);
  if (!cell || typeNumber <= 0 || static_cast<size_t>(typeNumber) >= world.unitTypes.size() ||
      world.PlayerRegion(region) == nullptr)
    return nullptr;
  CUnitList* last = nullptr;
  for (int i = 0; i < count; ++i) {
    auto created = std::make_unique<CUnitList>();
    created->rec.id = world.DrawObjectId();
    created->rec.owner = static_cast<uint8_t>(region);
    created->rec.column = static_cast<int16_t>(HexColumn(position));
    created->rec.row = static_cast<int16_t>(HexRow(position));
    CUnitList* unit = world.AddUnit(std::move(created));
    unit->SetType(world, true, typeNumber, 0);
    unit->rec.strength = 1.0f;
    unit->rec.fullStrength = 1.0f;
    unit->RepairCost() = 0.0f;
    ClearOrderBits(unit->rec.confirmedOrders, 15, order_word15::kReserve | order_word15::kUnderRepair);
    CopyOrders(unit->rec.workingOrders, unit->rec.confirmedOrders);
    world.InsertUnitOnHex(*cell, *unit);
    last = unit;
  }
  return last;
}
