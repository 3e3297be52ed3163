// Two units of regions at war on neighbouring hexes fight through the program's real turns: each
// finds the other around its hex and fires, losses appear, and in the end one of them is destroyed or
// has backed away.
#include <gtest/gtest.h>

#include "sim/unit_tick.h"
#include "support/movement_world.h"
#include "units/unit_combat_fields.h"
#include "world/hex_distance.h"
#include "world/region.h"

namespace unit_fight_test {

using namespace movement_world;

TEST(UnitFight, NeighboursAtWarFightUntilOneIsDestroyedOrBacksAway) {
  const ScopedMoveOrder orders;
  CWorld world;
  Build(world);
  world.gameState.mapScaleFactors[1] = 1.0f;
  world.PlayerRegion(1)->confirmed.warSet.Add(2);
  world.PlayerRegion(2)->confirmed.warSet.Add(1);
  UnitType& infantry = world.unitTypes[kInfantry];
  infantry.statWords[0] = 4;
  for (uint16_t& rating : infantry.defenceRatings) rating = 1;
  infantry.agedValues[0] = 150.0f;
  CUnitList* sides[2] = {&AddInfantry(world, 0x01800001, 1, Hex(3, 3)), &AddInfantry(world, 0x02800001, 2, Hex(4, 3))};
  for (CUnitList* unit : sides) {
    SupplyStock(unit->rec) = 1000.0f;
    unit->rec.attack = unit->rec.defence = 1.0f;
    SetOrderByteValue(unit->rec.confirmedOrders, kOrderByte3, 0x0F);
  }
  sides[1]->rec.strength = sides[1]->rec.fullStrength = 4.0f;
  RebuildUnitSchedules(world);
  ProgramUnitTurns turns;
  RunUnitTicks(world, turns, 6);
  // A destroyed unit's record is freed at a later tick: after a run of ticks the units are asked for
  // by their ids, never through the pointers taken when they were placed.
  const CUnitList* weaker = world.UnitByIdentity(0x02800001);
  EXPECT_TRUE(weaker == nullptr || weaker->rec.strength < 4.0f) << "the weaker side took losses";
  RunUnitTicks(world, turns, 3 * kTicksPerDay);
  const CUnitList* own = world.UnitByIdentity(0x01800001);
  const CUnitList* enemy = world.UnitByIdentity(0x02800001);
  const bool destroyed = own == nullptr || enemy == nullptr;
  EXPECT_TRUE(destroyed || HexStepDistance(world.map, own->Position(), enemy->Position()) > 1);
}

}  // namespace unit_fight_test
