// The hex sweep: the shift register and its cover of the map, and what a visit does to a cell and
// its neighbours on a small map (sight, cut-off, the cap, spread, contacts, neighbours off the map).
#include "sim/hex_sweep.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "units/hex_move_cost.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace hex_sweep_test {

constexpr uint8_t kHeld = 0x20;     // terrain byte: the cell's supply neither decays nor is cut off
constexpr uint8_t kWater = 1;       // a terrain type with the water flag
constexpr uint8_t kByWater = 0x40;  // terrain byte: supply passes to and from water here

TEST(SweepRegister, StepsFromOneTo2048AndRunsThroughEveryNonZeroValueOnce) {
  EXPECT_EQ(StepSweepRegister(1), 2048u);
  std::set<uint32_t> seen;
  uint32_t r = 1;
  do {
    r = StepSweepRegister(r);
    ASSERT_TRUE(r >= 1 && r <= kSweepPeriod) << r;
    ASSERT_TRUE(seen.insert(r).second) << r << " came twice";
  } while (r != 1);
  EXPECT_EQ(seen.size(), kSweepPeriod);
}

// Regions 1 and 2 hold no one's passage but their own; the local player is region 1.
class SweepMap : public ::testing::Test {
 protected:
  explicit SweepMap(uint32_t width = 5, uint32_t height = 4) {
    world.Reset();
    world.AllocateMap(width, height, 0);
    for (int number = 1; number <= 2; ++number) {
      auto region = std::make_unique<CRegion>();
      region->status = region_status::kActiveComputer;
      region->regionNumber = static_cast<uint8_t>(number);
      region->confirmed.sharingSet13.Add(number);
      region->confirmed.sharingSet15.Add(number);
      world.playerSlots[static_cast<size_t>(number)] = world.SetRegionRecord(number, std::move(region));
    }
    world.gameState.highestSlot = 2;
    world.gameState.localSlot = 1;
    world.localRegion = world.playerSlots[1];
    world.terrainTypes[kWater].terrainFlags = 1;
    // Supply crosses land as the land supply group and water as ships, one step at a time.
    world.terrainTypes[0].values12[kLandSupplyGroup] = 1;
    world.terrainTypes[kWater].values12[kNavalGroup] = 1;
    for (HexCell& cell : world.map.Cells()) cell.owner = 1;
  }

  HexCell& Cell(uint32_t index) { return *world.map.Cell(index); }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  void Visit(uint32_t cell, int sightBonus = 0) { HexSweep(world, sightBonus).Visit(cell); }

  CWorld world;
};

TEST_F(SweepMap, VisitsMoveSupplyAsTheCellAndItsNeighboursAllow) {
  // Cell 7 is column 2, row 1; its neighbours by direction are cells 1, 2, 3, 6, 12 and 8.
  constexpr uint32_t kCell = 7;
  const struct Case {
    const char* name;
    uint8_t supply;
    uint8_t terrain;
    std::vector<std::pair<uint32_t, uint8_t>> neighbourSupply;
    std::vector<uint32_t> foreignNeighbours;  // held by region 2
    uint8_t cellAfter;
    std::vector<std::pair<uint32_t, uint8_t>> neighboursAfter;
    std::vector<std::pair<uint32_t, uint8_t>> neighbourTerrain;
  } cases[] = {
      {"cut off: 100 less 60, less the decay", 100, 0, {}, {}, 39, {{1, 0}, {2, 0}}},
      {"cut off below 60: nothing left", 50, 0, {}, {}, 0, {}},
      {"a stronger foreign neighbour does not connect", 100, 0, {{8, 150}}, {8}, 39, {{8, 150}}},
      {"connected: feeds its own weaker neighbours by a tenth and one, not the foreign ones",
       100, 0, {{2, 150}}, {8, 12}, 99, {{1, 11}, {3, 11}, {6, 11}, {2, 150}, {8, 0}, {12, 0}}},
      {"held: never cut off nor decayed", 100, kHeld, {}, {}, 100, {{1, 11}}},
      {"held: capped by 42 a foreign neighbour", 250, kHeld, {}, {8, 12}, 171, {}},
      {"spread stops at the level less the cost", 200, kHeld, {{1, 0}, {2, 190}, {3, 194}}, {}, 200,
       {{1, 21}, {2, 199}, {3, 194}}},
      {"a water cell is not capped by foreign land around it", 250, kHeld | kWater, {}, {8, 12}, 250, {}},
      {"up to 6 only decays", 6, 0, {{2, 150}}, {}, 5, {{1, 0}}},
      // Open water and land join only where the land passes supply to and from the water.
      {"open water: a stronger land neighbour does not connect it", 100, kWater, {{2, 150}}, {}, 39, {{2, 150}}},
      {"open water: stronger land passing supply to water connects it", 100, kWater, {{2, 150}}, {}, 99, {},
       {{2, kByWater}}},
      {"open water: stronger open water connects it", 100, kWater, {{2, 150}}, {}, 99, {}, {{2, kWater}}},
      {"land: stronger open water does not connect it", 100, 0, {{2, 150}}, {}, 39, {}, {{2, kWater}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (HexCell& cell : world.map.Cells()) cell = HexCell{.owner = 1};
    Cell(kCell).coverage = c.supply;
    Cell(kCell).terrain = c.terrain;
    for (const auto& [n, supply] : c.neighbourSupply) Cell(n).coverage = supply;
    for (const uint32_t n : c.foreignNeighbours) Cell(n).owner = 2;
    for (const auto& [n, terrain] : c.neighbourTerrain) Cell(n).terrain = terrain;
    Visit(kCell);
    EXPECT_EQ(Cell(kCell).coverage, c.cellAfter);
    for (const auto& [n, supply] : c.neighboursAfter) EXPECT_EQ(Cell(n).coverage, supply) << "cell " << n;
  }
}

TEST_F(SweepMap, AnUnownedCellKeepsItsSupply) {
  Cell(7).owner = 0;
  Cell(7).coverage = 100;
  Cell(2).coverage = 200;
  Visit(7);
  EXPECT_EQ(Cell(7).coverage, 100);
  EXPECT_EQ(Cell(2).coverage, 200);
}

TEST_F(SweepMap, AConnectedCellMeetsTheRegionsAroundIt) {
  Cell(7).coverage = 100;
  Cell(7).terrain = kHeld;
  Cell(8).owner = 2;
  Cell(12).owner = 0;
  Visit(7);
  RegionSet expected{};
  expected.Add(2);
  expected.Add(0);
  EXPECT_EQ(std::vector<uint32_t>(std::begin(Region(1).dayContactSet.words), std::end(Region(1).dayContactSet.words)),
            std::vector<uint32_t>(std::begin(expected.words), std::end(expected.words)));
  EXPECT_TRUE(Region(1).borderSet.Has(2));
  EXPECT_FALSE(Region(2).dayContactSet.Any()) << "only the swept cell's owner notes its contacts";
}

TEST_F(SweepMap, NeighboursOffTheMapAreSkippedNotTakenForTheCornerCell) {
  // Cell 4 is the top right corner: three of its neighbours lie off the map. Taken as the cell at
  // column 0, row 0 they would feed it and, held by another region, cap the corner's supply.
  Cell(4).coverage = 200;
  Cell(4).terrain = kHeld;
  Cell(0).owner = 2;
  Visit(4);
  EXPECT_EQ(Cell(0).coverage, 0);
  EXPECT_EQ(Cell(4).coverage, 200);
  EXPECT_FALSE(Region(1).dayContactSet.Has(2));
}

TEST_F(SweepMap, SightDecaysTowardWhatTheLocalPlayerSeesNow) {
  world.sessionSettings.optionFlags |= session_options::kFogOfWar;
  world.fogOfWarHexes.assign(world.map.CellCount(), 0);
  Region(1).confirmed.sharingSet30.Add(2);  // region 2 shares its sight with the local player
  const struct {
    uint8_t owner;
    uint8_t sightClass;  // the low two bits of the cell flags
    int bonus;
    uint8_t before;
    uint8_t after;
  } cases[] = {
      {1, 2, 0, 0, 120},     // the local player's own cell of class 2
      {1, 0, 0, 100, 90},    // seen better before: decays by 10
      {1, 3, 30, 0, 254},    // 240 and the bonus, capped at 254
      {2, 1, 0, 0, 60},      // shared
      {0, 3, 0, 25, 15},     // unowned: the bonus alone
      {0, 3, 12, 5, 12},
      {0, 0, 0, 8, 0},
  };
  for (const auto& c : cases) {
    Cell(7).owner = c.owner;
    Cell(7).cellFlags = c.sightClass;
    world.fogOfWarHexes[7] = c.before;
    Visit(7, c.bonus);
    EXPECT_EQ(world.fogOfWarHexes[7], c.after) << "owner " << int{c.owner} << ", class " << int{c.sightClass};
  }
  world.playerSlots[2]->confirmed.sharingSet30.Clear();
  Region(1).confirmed.sharingSet30.Clear();
  Cell(7).owner = 2;
  Cell(7).cellFlags = 3;
  world.fogOfWarHexes[7] = 0;
  Visit(7);
  EXPECT_EQ(world.fogOfWarHexes[7], 0) << "a region that shares nothing is not seen";
}

TEST(SightBonus, TwentyTimesTheReconnaissanceFactorFromATenthOn) {
  CWorld world;
  EXPECT_EQ(SightBonus(world), 0) << "no local region";
  CRegion local;
  world.localRegion = &local;
  for (const auto& [factor, bonus] : {std::pair{0.0f, 0}, {0.09f, 0}, {0.1f, 2}, {1.29f, 25}, {1e9f, 254}}) {
    local.reconnaissanceFactor = factor;
    EXPECT_EQ(SightBonus(world), bonus) << factor;
  }
  world.localRegion = nullptr;
}

class SweepOfALargerMap : public SweepMap {
 protected:
  SweepOfALargerMap() : SweepMap(100, 50) {}
};

TEST_F(SweepOfALargerMap, A4095StepSweepVisitsEveryCellOnce) {
  // A cell up to 6 only decays by 1 a visit: each cell's loss counts its visits.
  for (HexCell& cell : world.map.Cells()) cell.coverage = 5;
  world.gameState.sweepRegister = 1;
  EXPECT_EQ(HexSweep(world, 0).Run(static_cast<int32_t>(kSweepPeriod)), world.map.CellCount());
  for (uint32_t i = 0; i < world.map.CellCount(); ++i) ASSERT_EQ(Cell(i).coverage, 4) << "cell " << i;
  EXPECT_EQ(world.gameState.sweepRegister, 1u) << "the register is back where it started";
}

}  // namespace hex_sweep_test
