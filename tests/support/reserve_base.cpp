/*
 * Turns a unit type into a base, places such bases and moves units into reserve by editing the
 * records directly and then filing each unit in its schedule. `MakeBaseType` supplies the type
 * number that `AddBase` takes, so it comes first.
 */
#include "support/reserve_base.h"

#include <memory>
#include <vector>

#include "units/hex_entry.h"
#include "units/unit_order_setters.h"
#include "units/unit_schedule_rebuild.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace reserve_base {

// Searches down from the end of the table for the highest type number no unit has: with ten types
// and units of types 9 and 8, it takes 7.
uint16_t MakeBaseType(CWorld& world) {
  std::vector<bool> used(world.unitTypes.size());
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.typeNumber < used.size()) used[unit.rec.typeNumber] = true;
    return true;
  });
  uint16_t free = static_cast<uint16_t>(used.size() - 1);
  while (used[free]) --free;
  UnitType& base = world.unitTypes[free];
  base.typeFlags = unit_type_flags::kStructure;
  base.typeFlags2 = 0x10;  // a base, serving the ground branch
  base.byte13 = 4;
  base.hexKindByte = 0;
  base.speed = 0;
  return free;
}

void AddBase(CWorld& world, int region, uint16_t type, uint32_t hex) {
  auto made = std::make_unique<CUnitList>();
  made->rec.id = world.DrawObjectId();
  made->rec.storedIdentity = made->rec.id;
  made->rec.typeNumber = type;
  made->rec.owner = static_cast<uint8_t>(region);
  made->rec.column = static_cast<int16_t>(HexColumn(hex));
  made->rec.row = static_cast<int16_t>(HexRow(hex));
  made->rec.positionByte = kHexCentrePosition;
  made->rec.strength = 1.0f;
  made->rec.flags = unit_flags::kStructure;
  made->type = &world.unitTypes[type];
  CUnitList& base = *world.AddUnit(std::move(made));
  world.LinkUnitToItsHex(base);
  FileUnit(world, base);
}

void IntoReserve(CWorld& world, CUnitList& unit, uint32_t hex) {
  // Comes before the new coordinates, while the record still names the hex the unit is leaving.
  LeaveHex(world, unit);
  unit.rec.column = static_cast<int16_t>(HexColumn(hex));
  unit.rec.row = static_cast<int16_t>(HexRow(hex));
  // Both copies of the orders get the bit; `InReserve` reads the confirmed one.
  for (UnitOrders* block : {&unit.rec.confirmedOrders, &unit.rec.workingOrders})
    SetOrderBits(*block, order_word::kDeployment, order_word15::kReserve);
  CountEnteringReserve(world, unit);
  FileUnit(world, unit);
}

bool InReserve(const CUnitList& unit) {
  return (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) != 0;
}

}  // namespace reserve_base
