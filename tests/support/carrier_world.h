#pragma once
// A sea for carrier tests: 12 x 8 hexes of open water held by no one, regions 1 and 2 of the
// movement world at war; a carrier type, its air wing and a warship; and a carrier group of region 1
// with an enemy ship three hexes east.
#include <cstdint>

#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "world/region.h"

namespace carrier_world {

using namespace movement_world;

inline constexpr uint16_t kCarrier = 2;
inline constexpr uint16_t kWing = 3;
inline constexpr uint16_t kShip = 4;
inline constexpr int kSea = 1;
inline constexpr int kShipGroup = 10;
inline constexpr int kAirGroup = 12;
inline constexpr uint32_t kMissionMode = 0x2000;  // order word 13 of a pool: it flies missions

// A sea of 12 x 8 hexes held by no one, regions 1 and 2 at war; a carrier type (4 of carrying
// capacity and 4 aircraft slots per element), its air wing (boards ships, lands on carriers, strikes
// ships within 6 hexes) and a warship.
inline void BuildSea(CWorld& world) {
  Build(world, 12);
  world.gameState.mapScaleFactors[1] = 1.0f;
  world.terrainTypes[kSea] = TerrainType{};
  world.terrainTypes[kSea].terrainFlags = 0x1;
  world.terrainTypes[kSea].values12[kShipGroup] = 1;
  world.terrainTypes[kSea].values12[kAirGroup] = 1;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    world.map.Cell(cell)->terrain = kSea;
    world.map.Cell(cell)->owner = 0;
  }
  world.PlayerRegion(1)->confirmed.warSet.Add(2);
  world.PlayerRegion(2)->confirmed.warSet.Add(1);
  world.unitTypes.resize(5);
  UnitType& carrier = world.unitTypes[kCarrier];
  carrier.category = 2;
  carrier.group = kShipGroup;
  carrier.capacity = 4.0f;
  carrier.byte13 = 4;
  carrier.typeFlags = 0x100;
  carrier.supplyCapacity = 1.0f;
  UnitType& wing = world.unitTypes[kWing];
  wing.category = 1;
  wing.group = kAirGroup;
  wing.speed = 1200;
  wing.productNeed = 10.0f;
  wing.serviceLife = 200.0f;
  wing.consumption = 0.5f;
  wing.supplyCapacity = 10.0f;
  wing.supplyNeed = 0.1f;
  wing.typeFlags = 1u << 20;  // lands on carriers
  wing.byte168 = 1u << 2;     // boards ships
  wing.statWords[6] = 8;      // attacks ships
  wing.agedValues[2] = 600.0f;
  UnitType& ship = world.unitTypes[kShip];
  ship.kindByte = 6;  // a surface ship: the target kind the wing's ship rating is for
  ship.category = 2;
  ship.group = kShipGroup;
  ship.supplyCapacity = 1.0f;
  for (uint16_t& rating : ship.defenceRatings) rating = 1;
}

inline CUnitList& AddOfType(CWorld& world, uint32_t id, int region, uint16_t type, uint32_t hex, float strength) {
  CUnitList& unit = AddInfantry(world, id, region, hex);
  unit.rec.typeNumber = type;
  unit.type = &world.unitTypes[type];
  unit.rec.category = unit.type->category;
  unit.rec.branch = unit.type->category;
  unit.rec.strength = unit.rec.fullStrength = strength;
  unit.rec.attack = unit.rec.defence = strength;
  SupplyStock(unit.rec) = unit.type->supplyCapacity * strength;
  return unit;
}

// A carrier of region 1 at (2, 3) with its air wing aboard, and a ship of region 2 three hexes east.
struct CarrierGroup {
  explicit CarrierGroup(CWorld& world, float carrierStrength = 30.0f, float wingStrength = 12.0f)
      : carrier(AddOfType(world, 0x01800001, 1, kCarrier, Hex(2, 3), carrierStrength)),
        wing(AddOfType(world, 0x01800002, 1, kWing, Hex(2, 3), wingStrength)),
        enemy(AddOfType(world, 0x02800001, 2, kShip, Hex(5, 3), 8.0f)) {
    AddToStack(world, carrier, wing, true);
    SetOrderByteValue(wing.rec.confirmedOrders, kOrderByte3, 0x0F);
  }
  CUnitList& carrier;
  CUnitList& wing;
  CUnitList& enemy;
};

}  // namespace carrier_world
