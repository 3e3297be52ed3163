// A unit hands its cargo to the friendly units around it in proportion to their needs, each capped;
// a refueller fills the aircraft around it the same way, keeping a reserve when it cannot serve all.
#include "units/stock_hand_outs.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/placed_unit_turn.h"
#include "units/unit_combat_fields.h"
#include "world/hex_cell.h"
#include "world/region.h"

namespace stock_hand_outs_test {

using namespace movement_world;

constexpr uint16_t kGiverType = 4;
constexpr uint16_t kTanker = 5;
constexpr uint32_t kRefueller = 0x40000, kRefuellable = 0x80000;
constexpr uint32_t kHeadsForAirBase = 0x20000000;

struct HandOuts : ::testing::Test {
  void SetUp() override {
    Build(world);
    world.unitTypes.resize(6);
    world.unitTypes[kInfantry].supplyCapacity = 0.8f;  // a full load of 8 supplies at strength 10
  }
  // A giver of region 1 on (4, 4) holding `cargo`, needing nothing itself.
  CUnitList& Giver(float cargo, uint8_t branch) {
    CUnitList& giver = AddInfantry(world, 0x01800001, 1, Hex(4, 4));
    giver.rec.typeNumber = kGiverType;
    giver.type = &world.unitTypes[kGiverType];
    giver.rec.branch = branch;
    CargoStock(giver.rec) = cargo;
    return giver;
  }
  CWorld world;
};

// 10 of cargo for two receivers short of 8 supplies each: every receiver gets 10/16 of its need
// capped at 1.0 (a ground giver) or 4.0 (any other), and what the caps hold back stays with the giver.
// Units of a region that is neither the giver's nor allied with it (neutral or at war) are not
// counted at all.
TEST_F(HandOuts, CargoIsSharedByTheNeedsUnderTheGiversCap) {
  struct Case {
    const char* name;
    uint8_t branch;
    bool atWar;
    float received, kept;
  };
  const Case cases[] = {
      {"a ground giver: cap 1, a neutral around", 0, false, 1.0f * 10.0f / 16.0f, 10.0f - 2.0f * 10.0f / 16.0f},
      {"a ship: cap 4, an enemy around", 2, true, 4.0f * 10.0f / 16.0f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    CUnitList& giver = Giver(10.0f, c.branch);
    CUnitList& north = AddInfantry(world, 0x01800002, 1, world.map.Neighbour(Hex(4, 4), 0));
    CUnitList& south = AddInfantry(world, 0x01800003, 1, world.map.Neighbour(Hex(4, 4), 3));
    CUnitList& other = AddInfantry(world, 0x02800001, 2, world.map.Neighbour(Hex(4, 4), 1));
    if (c.atWar) world.PlayerRegion(1)->confirmed.warSet.Add(2);
    HandOutCargo(world, giver);
    for (CUnitList* receiver : {&north, &south}) EXPECT_FLOAT_EQ(SupplyStock(receiver->rec), c.received);
    EXPECT_FLOAT_EQ(CargoStock(giver.rec), c.kept);
    EXPECT_EQ(SupplyStock(other.rec), 0.0f);
  }
}

// An ally is served like the giver's own units; an idle aircraft is, a busy one is not; nor is a
// fully supplied unit. The giver serves itself only with supplies while it holds more than 60 % of its
// products.
TEST_F(HandOuts, WhoReceivesCargo) {
  world.PlayerRegion(1)->confirmed.alliedSet.Add(2);
  UnitType& giverType = world.unitTypes[kGiverType];
  giverType.productNeed = 1.0f;     // a full load of 10 products at strength 10
  giverType.supplyCapacity = 0.1f;  // and of 1 supply
  CUnitList& giver = Giver(100.0f, 2);
  ProductStock(giver.rec) = 7.0f;
  CUnitList& ally = AddInfantry(world, 0x02800001, 2, world.map.Neighbour(Hex(4, 4), 0));
  CUnitList& full = AddInfantry(world, 0x01800002, 1, world.map.Neighbour(Hex(4, 4), 1));
  full.rec.flags |= unit_flags::kFullySupplied;
  CUnitList& idle = AddInfantry(world, 0x01800003, 1, world.map.Neighbour(Hex(4, 4), 2));
  CUnitList& busy = AddInfantry(world, 0x01800004, 1, world.map.Neighbour(Hex(4, 4), 2));
  for (CUnitList* flyer : {&idle, &busy}) flyer->rec.category = flyer->rec.branch = 1;
  busy.rec.flags |= 0x100;  // turning: not idle
  HandOutCargo(world, giver);
  EXPECT_FLOAT_EQ(SupplyStock(ally.rec), 4.0f);
  EXPECT_FLOAT_EQ(SupplyStock(idle.rec), 4.0f);
  EXPECT_EQ(SupplyStock(full.rec), 0.0f);
  EXPECT_EQ(SupplyStock(busy.rec), 0.0f);
  EXPECT_FLOAT_EQ(SupplyStock(giver.rec), 1.0f);
  EXPECT_FLOAT_EQ(ProductStock(giver.rec), 7.0f);
  EXPECT_FLOAT_EQ(CargoStock(giver.rec), 100.0f - 4.0f - 4.0f - 1.0f);

  ProductStock(giver.rec) = 5.0f;  // at half its products the giver takes them too, up to the cap
  HandOutCargo(world, giver);
  EXPECT_FLOAT_EQ(ProductStock(giver.rec), 9.0f);
}

// A refueller with 100 of fuel, a full load of 200, facing aircraft short of 150 in all keeps a
// quarter of its full load in the reckoning: each aircraft gets 100 / (50 + 150) of its need, the
// refueller keeps 25. A refuelled aircraft gives up its base and its heading for one.
TEST_F(HandOuts, ARefuellerSharesItsFuelKeepingAReserve) {
  AddAirTypes(world);
  world.unitTypes[kAircraft].typeFlags |= kRefuellable;
  UnitType& tanker = world.unitTypes[kTanker];
  tanker.typeFlags = kRefueller;
  tanker.productNeed = 20.0f;
  CUnitList& giver = Giver(0.0f, 0);
  giver.rec.typeNumber = kTanker;
  giver.type = &tanker;
  ProductStock(giver.rec) = 100.0f;  // of 200 at strength 10
  const uint32_t west = world.map.Neighbour(Hex(4, 4), 4);
  CUnitList& first = AddAircraft(world, 0x01800002, 1, west, 0.0f, Hex(1, 1));
  CUnitList& second = AddAircraft(world, 0x01800003, 1, Hex(4, 4), 5.0f, Hex(1, 1));
  first.rec.strength = 10.0f;  // short of 100
  second.rec.strength = 5.5f;  // short of 55 - 5 = 50
  first.rec.flags |= kHeadsForAirBase;
  CUnitList& unmarked = AddAircraft(world, 0x01800004, 1, world.map.Neighbour(Hex(4, 4), 5), 0.0f, 0);
  for (const uint32_t hex : {west, Hex(4, 4)}) world.map.CellAt(hex)->SetOccupancyBits(1u << 1);
  HandOutFuel(world, giver);
  EXPECT_FLOAT_EQ(ProductStock(first.rec), 50.0f);
  EXPECT_FLOAT_EQ(ProductStock(second.rec), 5.0f + 25.0f);
  EXPECT_FLOAT_EQ(ProductStock(giver.rec), 25.0f);
  EXPECT_EQ(first.rec.flags & kHeadsForAirBase, 0u);
  EXPECT_EQ(first.rec.confirmedOrders.word[order_word::kBaseHex], 0u);
  // Its hex is not marked as holding aircraft: the refueller does not look there.
  EXPECT_EQ(ProductStock(unmarked.rec), 0.0f);
}

// A depot (a placed unit) hands out its cargo at the 6-tick mark of its turn: 5 of cargo for a need
// of 10 gives every receiver half of its capped need.
TEST_F(HandOuts, ADepotHandsCargoToItsNeighboursInItsTurn) {
  CUnitList& depot = Giver(5.0f, 0);
  depot.rec.flags |= unit_flags::kStructure;
  depot.rec.midCountdown = 0;
  world.unitTypes[kInfantry].supplyCapacity = 0.5f;  // short of 5 each
  CUnitList& north = AddInfantry(world, 0x01800002, 1, world.map.Neighbour(Hex(4, 4), 0));
  CUnitList& east = AddInfantry(world, 0x01800003, 1, world.map.Neighbour(Hex(4, 4), 2));
  RunPlacedUnitTurn(world, depot, 1, false, EngagementRules{});
  EXPECT_FLOAT_EQ(SupplyStock(north.rec), 0.5f);
  EXPECT_FLOAT_EQ(SupplyStock(east.rec), 0.5f);
  EXPECT_FLOAT_EQ(CargoStock(depot.rec), 4.0f);
}

}  // namespace stock_hand_outs_test
