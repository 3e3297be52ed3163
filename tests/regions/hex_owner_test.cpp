// Quiet ownership changes: the population arithmetic, the hex counts, the second region byte and
// the structures that change sides with the hex.
#include <gtest/gtest.h>

#include <cmath>

#include "command_world.h"
#include "world/hex_owner.h"

namespace hex_owner_test {

// Exercises SetHexOwner by handing one hex from region 1 to region 2 and checking what each region
// loses and gains. The fixture builds a small world whose test hex belongs to the old region, and
// each test sets region fields, makes the change and reads both regions back. The tests cover the
// normal arithmetic, damaged input, and the counts and units that go with the hex.
constexpr uint32_t kCell = 9;
constexpr int kOld = 1;
constexpr int kNew = 2;

class HexOwner : public ::testing::Test {
 protected:
  HexOwner() {
    BuildCommandWorld(world, 3);
    world.map.Cell(kCell)->owner = kOld;
  }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  CWorld world;
};

TEST_F(HexOwner, MovesPopulationByItsArithmetic) {
  struct Case {
    const char* name;
    uint16_t valueCode;
    float reference, reserve, growthTotal, rawTotal;
    float oldReference, oldReserve, newReference, newReserve, oldGrowthTotal, oldRawTotal;
  };
  // The people moved are the hex value times 1 + growthTotal / rawTotal, and the reserve moves in
  // the same share. In the second row 100 x (1 + 50 / 200) = 125 move, taking 125 / 1000 of the
  // reserve, 6.25. The raw total drops by the plain 100 and the growth total by the extra 25. The
  // old reference population bottoms out at 1, and with none to start from the reserve stays put.
  const Case cases[] = {
      {"plain share", 100, 1000, 50, 0, 0, 900, 45, 600, 5, 0, 0},
      {"grown by the totals", 100, 1000, 50, 50, 200, 875, 43.75f, 625, 6.25f, 25, 100},
      {"more than the reference", 100, 50, 50, 0, 0, 1, 0, 600, 50, 0, 0},
      {"no reference population", 100, 0, 50, 0, 0, 1, 50, 600, 0, 0, 0},
      {"value 0", 0x0, 1000, 50, 0, 0, 1000, 50, 500, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes the owner and both regions' totals, so the world is built afresh.
    BuildCommandWorld(world, 3);
    world.map.Cell(kCell)->owner = kOld;
    *world.map.ValueEntry(kCell) = c.valueCode;
    CRegion& from = Region(kOld);
    CRegion& to = Region(kNew);
    from.refPopulation = from.refPopulationCopy = c.reference;
    from.popMinReserve = c.reserve;
    from.populationGrowthTotal = c.growthTotal;
    from.populationRawTotal = from.populationRawTotalCopy = c.rawTotal;
    from.populationAverage = 2;
    to.refPopulation = to.refPopulationCopy = 500;
    to.populationAverage = 4;

    EXPECT_EQ(SetHexOwner(world, kCell, kNew, false), 1u);
    EXPECT_FLOAT_EQ(from.refPopulation, c.oldReference);
    EXPECT_FLOAT_EQ(from.refPopulationCopy, c.oldReference);
    EXPECT_FLOAT_EQ(from.popMinReserve, c.oldReserve);
    EXPECT_FLOAT_EQ(from.populationGrowthTotal, c.oldGrowthTotal);
    EXPECT_FLOAT_EQ(from.populationRawTotal, c.oldRawTotal);
    EXPECT_FLOAT_EQ(to.refPopulation, c.newReference);
    EXPECT_FLOAT_EQ(to.popMinReserve, c.newReserve);
    const float moved = c.newReference - 500;
    if (moved > 0) {
      // The averages are weighted by population, then the result is averaged with the new region's
      // old figure. With 100 moved: (2 x 100 + 4 x 500) / 600 = 3.667, and with 4 that gives
      // 3.833.
      EXPECT_FLOAT_EQ(to.populationAverage, ((2 * moved + 4 * 500) / c.newReference + 4) * 0.5f);
    }
    for (float field : {from.refPopulation, from.popMinReserve, to.refPopulation, to.popMinReserve,
                        to.populationAverage, from.populationRawTotal})
      EXPECT_TRUE(std::isfinite(field) && field >= 0);
  }
}

TEST_F(HexOwner, DamagedPopulationFieldsNeverTurnNegativeOrNaN) {
  *world.map.ValueEntry(kCell) = 100;
  Region(kOld).refPopulation = NAN;
  Region(kOld).popMinReserve = -5;
  // Less than the hex's 100, so a plain subtraction would leave -90.
  Region(kOld).populationRawTotal = 10;
  Region(kNew).refPopulation = -3;
  Region(kNew).populationAverage = NAN;
  EXPECT_EQ(SetHexOwner(world, kCell, kNew, false), 1u);
  for (const CRegion* region : {&Region(kOld), &Region(kNew)})
    for (float field : {region->refPopulation, region->popMinReserve, region->populationRawTotal,
                        region->populationGrowthTotal, region->populationAverage})
      EXPECT_TRUE(std::isfinite(field) && field >= 0) << int(region->regionNumber);
}

TEST_F(HexOwner, CountsOwnerSecondRegionAndStructures) {
  world.terrainTypes[2].values12[0] = 1;
  world.map.Cell(kCell)->terrain = 2;  // built-up
  world.map.Cell(kCell)->secondRegion = kOld;
  Region(kOld).hexCount = Region(kOld).hexCountCopy = 0;  // already empty: stays at 0
  Region(kOld).builtUpCount = Region(kOld).builtUpCountCopy = 4;
  CUnitList* standing = AddCommandUnit(world, 50, kOld, kCell, 0);
  CUnitList* heldBack = AddCommandUnit(world, 51, kOld, kCell, 0);
  heldBack->rec.flags |= unit_flags::kHeldBack;
  // Differs from the working orders, so the later check shows that the confirmed orders are copied
  // over them when the unit changes sides.
  standing->rec.confirmedOrders.word[3] = 7;

  // Giving the hex to its present owner reports 0 and must leave the counts checked below
  // untouched.
  EXPECT_EQ(SetHexOwner(world, kCell, kOld, true), 0u);
  EXPECT_EQ(SetHexOwner(world, kCell, kNew, true), 1u);
  EXPECT_EQ(world.map.Cell(kCell)->LoadOwner(), kNew);
  EXPECT_EQ(world.map.Cell(kCell)->secondRegion, kNew);
  EXPECT_EQ(Region(kOld).hexCount, 0);
  EXPECT_EQ(Region(kOld).hexCountCopy, 0);
  EXPECT_EQ(Region(kOld).builtUpCount, 3);
  EXPECT_EQ(Region(kNew).hexCount, 1);
  EXPECT_EQ(Region(kNew).builtUpCountCopy, 1);
  EXPECT_EQ(standing->rec.owner, kNew);
  EXPECT_EQ(standing->rec.workingOrders.word[3], 7u);
  EXPECT_NE(standing->scheduleEntry, nullptr);
  // A held-back unit stays with its old region though the hex it stands on moves.
  EXPECT_EQ(heldBack->rec.owner, kOld);

  // Without the follow flag the second region byte stays; off the map nothing happens.
  EXPECT_EQ(SetHexOwner(world, kCell, 3, false), 1u);
  EXPECT_EQ(world.map.Cell(kCell)->secondRegion, kNew);
  EXPECT_EQ(SetHexOwner(world, 64, 3, false), 0u);
}

}  // namespace hex_owner_test
