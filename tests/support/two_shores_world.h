#pragma once
// The movement world (movement_world.h) with a strait: columns 4 to 6 are sea that ships cross, the
// land on both sides held by region 1; a harbour type (units embark there, a naval base that ships
// may enter) and the embarkation transport's type.

#include "support/movement_world.h"
#include "units/hex_move_cost.h"
#include "units/transport_fields.h"

namespace two_shores_world {

using namespace movement_world;

inline constexpr uint16_t kHarbour = 2;
inline constexpr int kSea = 2;
inline constexpr int kSeaFrom = 4;
inline constexpr int kSeaTo = 6;
inline constexpr uint32_t kFollowUp = 0x8;  // order word 11: the order goes on at the second hex
inline constexpr uint32_t kLandStack = 0x4000000;

inline void BuildTwoShores(CWorld& world) {
  movement_world::Build(world);
  world.terrainTypes.resize(3);
  TerrainType& sea = world.terrainTypes[kSea];
  sea.terrainFlags = 0x1;
  sea.values12[kNavalGroup] = 1;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    const int column = static_cast<int>(cell % world.map.Width());
    if (column >= kSeaFrom && column <= kSeaTo) world.map.Cell(cell)->terrain = kSea;
  }
  world.unitTypes.resize(kEmbarkationTransport + 1);
  UnitType& harbour = world.unitTypes[kHarbour];
  harbour.typeFlags = unit_type_flags::kStructure;
  harbour.typeFlags2 = 0x8 | 0x10;  // units embark here; a base of ships
  harbour.moveCosts[1] = 1;         // ships come in
  UnitType& transport = world.unitTypes[kEmbarkationTransport];
  transport.kindByte = 24;
  transport.category = 2;
  transport.group = kNavalGroup;
  transport.speed = 1200;
  transport.supplyCapacity = 1.0f;
  transport.productNeed = 1.0f;
  transport.serviceLife = 4000.0f;
  transport.consumption = 0.01f;
}

inline CUnitList& AddHarbour(CWorld& world, uint32_t id, uint32_t hex) {
  CUnitList& site = AddInfantry(world, id, 1, hex);
  site.rec.typeNumber = kHarbour;
  site.type = &world.unitTypes[kHarbour];
  site.rec.flags |= unit_flags::kStructure;
  site.rec.positionByte = kHexCentrePosition;
  return site;
}

// The unit's route ended at the shore: it is to go on over the sea to `hex`.
inline void SendOverTheSea(CUnitList& unit, uint32_t hex) {
  UnitOrders& orders = unit.rec.confirmedOrders;
  orders.word[order_word::kKinds] = kFollowUp;
  orders.word[order_word::kSecondHex] = hex;
  CopyOrders(unit.rec.workingOrders, orders);
}

}  // namespace two_shores_world
