// A weakened unit cut off from supply (its ground gives none) stays weak and, short of supplies,
// cannot fire; once its ground is supplied again its own turns draw supplies and strength from its
// region's stores until it can fight again.
#include <gtest/gtest.h>

#include "sim/unit_tick.h"
#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "units/unit_fight_fields.h"
#include "world/region.h"

namespace unit_supply_cycle_test {

using namespace movement_world;

constexpr int kProductRow = 3, kSupplyRow = 10;
constexpr uint32_t kUnit = 0x01800001;

void SetSupplyValue(CWorld& world, uint8_t value) {
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) world.map.Cell(cell)->coverage = value;
}

TEST(UnitSupplyCycle, ACutOffUnitStaysWeakAndCannotFireUntilItsGroundIsSupplied) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world);
  UnitType& infantry = world.unitTypes[kInfantry];
  infantry.weight = 1.0f;
  infantry.baseValue = 1.0f;
  infantry.supplyCapacity = 1.0f;  // a full load of 10 supplies
  infantry.supplyNeed = 0.5f;      // a shot costs 5
  for (const int row : {kProductRow, kSupplyRow})
    world.PlayerRegion(1)->productRows[row].word[product_row::kStock] = 1000.0f;
  CUnitList& unit = AddInfantry(world, kUnit, 1, Hex(3, 3));
  unit.rec.strength = 5.0f;  // half its full strength, its supplies spent
  unit.RecomputeCombatValues();
  SetSupplyValue(world, 1);  // no supply on any hex: L = 0
  RebuildUnitSchedules(world);
  ProgramUnitTurns turns;

  RunUnitTicks(world, turns, 2 * kTicksPerDay);
  const CUnitList* cutOff = world.FindUnitById(kUnit);
  ASSERT_NE(cutOff, nullptr);
  EXPECT_EQ(cutOff->rec.strength, 5.0f);
  EXPECT_EQ(SupplyStock(cutOff->rec), 0.0f);
  EXPECT_TRUE(ShortOfSupply(infantry, cutOff->rec)) << "it cannot fire";

  SetSupplyValue(world, 3);  // L = 2: supplies and strength flow
  RunUnitTicks(world, turns, 3 * kTicksPerDay);
  const CUnitList* supplied = world.FindUnitById(kUnit);
  ASSERT_NE(supplied, nullptr);
  EXPECT_GT(supplied->rec.strength, 5.0f);
  EXPECT_FALSE(ShortOfSupply(infantry, supplied->rec)) << "it can fire again";
  EXPECT_LT(world.PlayerRegion(1)->productRows[kSupplyRow].word[product_row::kStock], 1000.0f);
}

}  // namespace unit_supply_cycle_test
