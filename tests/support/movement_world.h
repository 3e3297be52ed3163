#pragma once
// A small world for unit movement: a 10 x 8 map of plain with a column of forest, held by region 1
// (regions 1 and 2 active), an infantry type whose speed crosses a plain hex in a known number of
// ticks, the plain move order (order type 1), and a tick driver for the unit tick scheduler.
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/unit_tick.h"
#include "units/unit_order_setters.h"
#include "units/unit_schedule_rebuild.h"
#include "units/unit_stack.h"
#include "world/command_clock.h"
#include "world/hex_position.h"
#include "world/simulation_tables.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace movement_world {

inline constexpr uint16_t kInfantry = 1;
inline constexpr uint32_t kMoveOrder = 1;
inline constexpr int kPlain = 0;
inline constexpr int kForest = 1;
inline constexpr int kForestColumn = 4;
inline constexpr uint32_t kTicksPerDay = 1440;
inline constexpr uint16_t kAircraft = 2;
inline constexpr uint16_t kAirBase = 3;
inline constexpr int kAircraftGroup = 12;

inline uint32_t Hex(int column, int row) { return PackHexPosition(column, row); }

// The order-type table for the length of a test: order 1 the plain move, or the order of
// `orderWord`'s kinds.
class ScopedMoveOrder {
 public:
  explicit ScopedMoveOrder(uint32_t orderWord = order_word11::kGoToDestination) : saved_(SimTables().orders) {
    SimTables().orders.assign(4, OrderDefinition{});
    SimTables().orders[kMoveOrder].orderWord = orderWord;
  }
  ~ScopedMoveOrder() { SimTables().orders = saved_; }
  ScopedMoveOrder(const ScopedMoveOrder&) = delete;
  ScopedMoveOrder& operator=(const ScopedMoveOrder&) = delete;

 private:
  std::vector<OrderDefinition> saved_;
};

inline void Build(CWorld& world, uint32_t width = 10) {
  world.Reset();
  world.AllocateMap(width, 8, 0);
  world.header.hexSize = 100;
  for (int number = 1; number <= 2; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
  }
  world.gameState.highestSlot = 2;
  world.gameState.localSlot = 1;
  world.localRegion = world.playerSlots[1];
  world.terrainTypes.assign(2, TerrainType{});
  world.terrainTypes[kPlain].values12[0] = 1;   // ground units cross plain at full speed
  world.terrainTypes[kForest].values12[0] = 2;  // and forest at half
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    HexCell& hex = *world.map.Cell(cell);
    hex.owner = 1;
    hex.coverage = 3;
    hex.terrain = static_cast<uint8_t>(cell % world.map.Width() == kForestColumn ? kForest : kPlain);
  }
  world.unitTypes.assign(4, UnitType{});
  world.unitTypes[kInfantry].speed = 600;            // at intensity 50: 0.55 pixels a tick on plain
  world.unitTypes[kInfantry].supplyCapacity = 1.0f;  // a type with stocks: it needs no resupply to set out
}

// An infantry unit of `region` on `hex`, facing east, on the map and filed for its turns.
inline CUnitList& AddInfantry(CWorld& world, uint32_t id, int region, uint32_t hex) {
  auto made = std::make_unique<CUnitList>();
  UnitRecord& rec = made->rec;
  rec.id = id;
  rec.storedIdentity = id;
  rec.typeNumber = kInfantry;
  rec.owner = static_cast<uint8_t>(region);
  rec.column = static_cast<int16_t>(HexColumn(hex));
  rec.row = static_cast<int16_t>(HexRow(hex));
  rec.strength = rec.fullStrength = 10.0f;
  rec.qualityFactors[0] = rec.qualityFactors[2] = 1.0f;
  rec.facing = rec.facingCopy = 2.0944f;  // down-right
  made->type = &world.unitTypes[kInfantry];
  CUnitList& unit = *world.AddUnit(std::move(made));
  world.LinkUnitToItsHex(unit);
  return unit;
}

// An infantry unit ready to fight: supplied, every target kind in its target mask, and `fullStrength`
// (the target searches' score in the tests that record them) as given.
inline CUnitList& AddFightingInfantry(CWorld& world, uint32_t id, int region, uint32_t hex, float fullStrength) {
  CUnitList& unit = AddInfantry(world, id, region, hex);
  unit.rec.fullStrength = fullStrength;
  unit.rec.stocks[1] = 100.0f;  // supplies
  SetOrderByteValue(unit.rec.confirmedOrders, kOrderByte3, 0x0F);
  return unit;
}

// An aircraft type (group 12, crossing any terrain at full speed) that burns its fuel over a few
// dozen hexes, and an air base type.
inline void AddAirTypes(CWorld& world) {
  for (TerrainType& terrain : world.terrainTypes) terrain.values12[kAircraftGroup] = 1;
  UnitType& aircraft = world.unitTypes[kAircraft];
  aircraft.group = kAircraftGroup;
  aircraft.speed = 600;
  aircraft.productNeed = 10.0f;  // a full tank per element
  aircraft.serviceLife = 200.0f;
  aircraft.consumption = 2.0f;
  UnitType& base = world.unitTypes[kAirBase];
  base.typeFlags = 0x100 | unit_type_flags::kStructure;  // serves aircraft
  base.typeFlags2 = 0x10;                                // a base
  base.byte13 = 4;                                       // slots
}

// An aircraft of `region` on `hex` with `fuel` in its tank (of 10), `base` its base hex.
inline CUnitList& AddAircraft(CWorld& world, uint32_t id, int region, uint32_t hex, float fuel, uint32_t base) {
  CUnitList& unit = AddInfantry(world, id, region, hex);
  unit.rec.typeNumber = kAircraft;
  unit.type = &world.unitTypes[kAircraft];
  unit.rec.category = 1;
  unit.rec.branch = 1;
  unit.rec.strength = unit.rec.fullStrength = 1.0f;
  unit.rec.stocks[0] = fuel;
  unit.rec.stocks[1] = 10.0f;  // its supplies full: it is not held for a supply stop on entering a hex
  unit.rec.confirmedOrders.word[order_word::kBaseHex] = unit.rec.workingOrders.word[order_word::kBaseHex] = base;
  return unit;
}

// A structure of `type` placed by `region` at the centre of `hex`.
inline CUnitList& AddStructure(CWorld& world, uint32_t id, int region, uint32_t hex, uint16_t type) {
  CUnitList& unit = AddInfantry(world, id, region, hex);
  unit.rec.typeNumber = type;
  unit.type = &world.unitTypes[type];
  unit.rec.flags |= unit_flags::kStructure;
  unit.rec.positionByte = kHexCentrePosition;
  return unit;
}

// A placed air base of `region` at the centre of `hex`.
inline CUnitList& AddAirBase(CWorld& world, uint32_t id, int region, uint32_t hex) {
  return AddStructure(world, id, region, hex, kAirBase);
}

// `unit` taken aboard `carrier`: off its hex, at the end of the chain of the carrier's stack, attached
// (flag 0x800) when asked.
inline void AddToStack(CWorld& world, CUnitList& carrier, CUnitList& unit, bool attached) {
  world.RemoveUnitFromHex(*world.map.CellIndexOf(unit.Position()), unit);
  unit.rec.carrier = carrier.rec.storedIdentity;
  if (attached) unit.rec.flags |= unit_flags::kCarried;
  CUnitList* last = &StackTop(world, carrier);
  for (CUnitList* member : StackMembers(world, *last)) last = member;
  last->rec.stackNext = unit.rec.storedIdentity;
}

// True when the unit stands in the chain of `hex`.
inline bool OnHex(CWorld& world, const CUnitList& unit, uint32_t hex) {
  bool found = false;
  world.ForEachUnitOnHex(*world.map.CellIndexOf(hex), [&](CUnitList& u) {
    found = found || &u == &unit;
    return true;
  });
  return found;
}

// Orders the unit to `hex` as a confirmed full order does on every machine.
inline void OrderTo(CWorld& world, CUnitList& unit, uint32_t hex) {
  IssueMoveOrder(world, unit, true, kMoveOrder, nullptr, 255, 0, hex);
}

// One minute tick of the units: the scheduler, then the clock's tick counter.
inline void RunUnitTicks(CWorld& world, UnitTurns& turns, uint32_t ticks) {
  for (uint32_t i = 0; i < ticks; ++i) {
    const uint32_t tick = world.gameState.currentTick;
    RunUnitTick(world, static_cast<int32_t>(kTicksPerDay - tick % kTicksPerDay), turns);
    StoreCurrentTick(world, tick + 1);
  }
}

}  // namespace movement_world
