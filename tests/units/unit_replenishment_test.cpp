// A free unit draws what it lacks from its owner's stores, at the rate its hex's supply value, its
// readiness and the ticks since its last turn allow; stores that cannot cover an amount deliver
// nothing of it, and the hex's owner stands in for an owner whose stores are empty.
#include "units/unit_replenishment.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/unit_combat_fields.h"

namespace unit_replenishment_test {

using namespace movement_world;

constexpr int kSupplyRow = 10, kProductRow = 3;

struct Fixture {
  Fixture() {
    Build(world);
    UnitType& type = world.unitTypes[kInfantry];
    type.value80 = 2.0f;  // supplies per element
    type.value88 = 1.0f;  // products per element
    for (int region : {1, 2})
      for (int row : {kProductRow, kSupplyRow})
        world.PlayerRegion(region)->productRows[row].word[product_row::kStock] = 1000.0f;
  }
  CUnitList& Unit(uint8_t coverage) {
    CUnitList& unit = AddInfantry(world, 1, 1, Hex(2, 2));  // 10 elements, readiness 1
    world.map.CellAt(Hex(2, 2))->coverage = coverage;
    return unit;
  }
  CWorld world;
};

TEST(UnitReplenishment, TheRateFollowsTheHexSupplyAndTheStoresAreBooked) {
  struct Case {
    const char* name;
    uint8_t coverage;
    float supplies, products;  // drawn in a turn of 48 ticks from empty stocks
  };
  // Rate R = (coverage - 1) x 0.5 x readiness x ticks: supplies R / 240, products 4 R / 240.
  const Case cases[] = {
      {"no supply on the hex", 1, 0.0f, 0.0f},
      {"a thin supply gives products only", 2, 0.0f, 4.0f * 24.0f / 240.0f},
      {"a rich supply gives both", 3, 48.0f / 240.0f, 4.0f * 48.0f / 240.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    CUnitList& unit = f.Unit(c.coverage);
    ReplenishFromRegion(f.world, unit, 48);
    EXPECT_FLOAT_EQ(SupplyStock(unit.rec), c.supplies);
    EXPECT_FLOAT_EQ(ProductStock(unit.rec), c.products);
    const RegionProductRow& supplies = f.world.PlayerRegion(1)->productRows[kSupplyRow];
    EXPECT_FLOAT_EQ(supplies.word[product_row::kStock], 1000.0f - c.supplies);
    EXPECT_FLOAT_EQ(supplies.word[product_row::kUsedToday], c.supplies);
    EXPECT_EQ(unit.rec.flags & unit_flags::kFullySupplied, 0u);
  }
}

TEST(UnitReplenishment, EmptyStoresDeliverNothingUnlessTheHexOwnerCovers) {
  Fixture f;
  CUnitList& unit = f.Unit(3);
  CRegion& owner = *f.world.PlayerRegion(1);
  owner.productRows[kSupplyRow].word[product_row::kStock] = 0.1f;  // below the 0.2 the turn asks
  f.world.PlayerRegion(2)->productRows[kSupplyRow].word[product_row::kStock] = 0.0f;
  ReplenishFromRegion(f.world, unit, 48);
  EXPECT_EQ(SupplyStock(unit.rec), 0.0f);
  EXPECT_FLOAT_EQ(owner.productRows[kSupplyRow].word[product_row::kNeededToday], 0.2f);  // asked all the same
  EXPECT_EQ(owner.productRows[kSupplyRow].word[product_row::kUsedToday], 0.0f);

  // On region 2's ground, region 2's stores stand in.
  f.world.map.CellAt(Hex(2, 2))->owner = 2;
  f.world.PlayerRegion(2)->productRows[kSupplyRow].word[product_row::kStock] = 5.0f;
  ReplenishFromRegion(f.world, unit, 48);
  EXPECT_FLOAT_EQ(SupplyStock(unit.rec), 0.2f);
  EXPECT_FLOAT_EQ(f.world.PlayerRegion(2)->productRows[kSupplyRow].word[product_row::kStock], 4.8f);
}

TEST(UnitReplenishment, AFullUnitIsMarkedAndLeftAlone) {
  Fixture f;
  CUnitList& unit = f.Unit(3);
  SupplyStock(unit.rec) = 20.0f;
  ProductStock(unit.rec) = 10.0f;
  CargoStock(unit.rec) = 0.0f;  // the type carries no cargo
  unit.rec.strength = 9.9995f;  // short by less than the margin: topped up at once
  ReplenishFromRegion(f.world, unit, 48);
  EXPECT_EQ(unit.rec.strength, 10.0f);
  EXPECT_NE(unit.rec.flags & unit_flags::kFullySupplied, 0u);
  SupplyStock(unit.rec) = 0.0f;
  ReplenishFromRegion(f.world, unit, 48);  // marked full: nothing is drawn until the mark clears
  EXPECT_EQ(SupplyStock(unit.rec), 0.0f);
}

// An undeployed unit draws at twice the rate of one on the map, but strength and supplies still need
// a rich hex (L > 1), and it fills no cargo room: only units on the map carry cargo.
TEST(UnitReplenishment, AnUndeployedUnitDrawsAtTwiceTheRateAndFillsNoCargo) {
  struct Case {
    const char* name;
    uint8_t coverage;
    float supplies, products;  // drawn in a turn of 48 ticks from empty stocks
    bool regainsStrength;
  };
  const Case cases[] = {
      {"L = 1: products only", 2, 0.0f, 2.0f * 4.0f * 24.0f / 240.0f, false},
      {"L = 2: products, supplies and strength", 3, 2.0f * 48.0f / 240.0f, 2.0f * 4.0f * 48.0f / 240.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    UnitType& type = f.world.unitTypes[kInfantry];
    type.weight = 1.0f;
    type.baseValue = 1.0f;
    type.value68 = 1.0f;  // cargo room per element
    CUnitList& unit = f.Unit(c.coverage);
    unit.rec.confirmedOrders.word[order_word::kDeployment] |= order_word15::kReserve;
    unit.rec.strength = 8.0f;
    unit.rec.confirmedOrders.word[order_word::kMask] |= 0x4;  // a resupply request: left for the map
    ReplenishUndeployedUnit(f.world, unit, 48);
    EXPECT_FLOAT_EQ(SupplyStock(unit.rec), c.supplies);
    EXPECT_FLOAT_EQ(ProductStock(unit.rec), c.products);
    EXPECT_EQ(CargoStock(unit.rec), 0.0f);
    EXPECT_EQ(unit.rec.strength > 8.0f, c.regainsStrength);
    EXPECT_EQ(unit.rec.flags & unit_flags::kFullySupplied, 0u);
    EXPECT_NE(unit.rec.confirmedOrders.word[order_word::kMask] & 0x4, 0u);
  }
}

// A unit that is short of something but has no rate (a hex without supply, or no readiness) draws
// nothing and is left unmarked; its resupply requests are settled all the same.
TEST(UnitReplenishment, NoRateDrawsNothingAndLeavesTheUnitUnmarked) {
  for (const bool noReadiness : {false, true}) {
    SCOPED_TRACE(noReadiness ? "readiness 0" : "supply value 1");
    Fixture f;
    CUnitList& unit = f.Unit(noReadiness ? 3 : 1);
    if (noReadiness) QualityA(unit.rec) = 0.0f;
    ProductStock(unit.rec) = 10.0f;  // products in hand: the request for them is met
    unit.rec.confirmedOrders.word[order_word::kMask] |= 0x2;
    ReplenishFromRegion(f.world, unit, 48);
    EXPECT_EQ(SupplyStock(unit.rec), 0.0f);
    EXPECT_EQ(f.world.PlayerRegion(1)->productRows[kSupplyRow].word[product_row::kNeededToday], 0.0f);
    EXPECT_EQ(unit.rec.flags & unit_flags::kFullySupplied, 0u);
    EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kMask] & 0x2, 0u);
  }
}

}  // namespace unit_replenishment_test
