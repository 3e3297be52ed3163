// The game-start passes on the sample scenario: coverage floods out from every region's facilities,
// the starting population settles on the covered hexes, and the world's support divides among the
// regions that take part.
#include "regions/start_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "sim/scenario_file.h"
#include "world/world_support.h"
#include "support/scoped_current_folder.h"
#include "world/hex_owner.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace start_passes_test {

namespace fs = std::filesystem;

class StartPasses : public ::testing::Test {
 protected:
  StartPasses() : current_(fs::path(VT_SOURCE_CONTENT_DIR)) {
    world_.Reset();
    const SimulationSectionTargets targets{&world_, &tables_};
    EXPECT_EQ(LoadScenario(targets, "Marrowsea", "SCENARIO\\", 0, true), kResultOk);
    world_.RelinkPlayerRegions();
    world_.SetupLoadedScenario(true);
    regions_ = world_.HighestSlot();
    // The unit scheduler lists every centre structure of a region when its clock starts; the
    // facilities reach one step of coverage per unit of strength times the service reach.
    world_.ForEachUnit([&](CUnitList& unit) {
      if (unit.IsStructure() && unit.IsLive() && (unit.type->typeFlags2 & unit_type_flags2::kCentreType) != 0)
        world_.schedules.List(0, unit.rec.owner, 5)->Add(unit);
      return true;
    });
    for (UnitType& type : world_.unitTypes)
      if (type.typeFlags2 & unit_type_flags2::kCentreType) type.weight = 1.0f;
    for (int slot = 1; slot <= regions_; ++slot) world_.PlayerRegion(slot)->socialEffects[2] = 16.0f;
  }

  ScopedCurrentFolder current_;
  CWorld world_;
  SimulationTables tables_;
  int regions_ = 0;
};

TEST_F(StartPasses, CoverageFloodsFromFacilitiesAndIsStoredUpTo255) {
  ASSERT_GE(regions_, 3);
  for (uint32_t cell = 0; cell < world_.map.CellCount(); ++cell) world_.map.Cell(cell)->coverage = 77;
  InitRegionsForStart(world_, 0);

  int facilities = 0;
  world_.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsStructure() && unit.scheduleEntry != nullptr && unit.rec.strength * 510.0f > 255.0f) {
      ++facilities;
      EXPECT_EQ(world_.map.Cell(*world_.map.CellIndexOf(unit.Position()))->coverage, 255);
    }
    return true;
  });
  EXPECT_GT(facilities, 0);
  // Every hex is left with its flood value; none keeps what it held before.
  int reached = 0;
  for (uint32_t cell = 0; cell < world_.map.CellCount(); ++cell) {
    EXPECT_NE(world_.map.Cell(cell)->coverage, 77) << cell;
    reached += world_.map.Cell(cell)->coverage > 0 ? 1 : 0;
  }
  EXPECT_GT(reached, facilities);

  // Without service reach no flood starts: every hex ends at 0.
  for (int slot = 0; slot <= regions_; ++slot) world_.PlayerRegion(slot)->socialEffects[2] = 0.0f;
  InitRegionsForStart(world_, 0);
  for (uint32_t cell = 0; cell < world_.map.CellCount(); ++cell) EXPECT_EQ(world_.map.Cell(cell)->coverage, 0);
}

TEST_F(StartPasses, StartingPopulationSettlesOnCoveredHexesUpToTheLargestCode) {
  InitRegionsForStart(world_, 0);
  CRegion& huge = *world_.PlayerRegion(1);
  CRegion& small = *world_.PlayerRegion(2);
  CRegion& normal = *world_.PlayerRegion(3);
  huge.unplacedPopulation = 1.0e15f;   // far beyond what one hex's code can hold
  small.unplacedPopulation = 1000.0f;  // 1,000 or less stays unplaced
  normal.unplacedPopulation = 3.0e6f;
  normal.refPopulation = 4.0e6f;
  std::vector<uint32_t> before(world_.map.CellCount());
  for (uint32_t cell = 0; cell < before.size(); ++cell) before[cell] = HexPopulationValue(world_, cell);

  PlaceStartingPopulation(world_);

  constexpr uint32_t kLargest = 0xFFFCu << 12;
  float normalPlaced = 0.0f;
  for (uint32_t cell = 0; cell < before.size(); ++cell) {
    const HexCell& hex = *world_.map.Cell(cell);
    const uint32_t now = static_cast<uint32_t>(HexPopulationValue(world_, cell));
    const bool settles = hex.coverage != 0 && (world_.terrainTypes[hex.TerrainIndex()].terrainFlags & 0x1) == 0;
    if (hex.owner == 1 && settles) {
      EXPECT_EQ(now, kLargest) << cell;
    } else if (hex.owner == 2 || !settles) {
      EXPECT_EQ(now, before[cell]) << cell;
    }
    if (hex.owner == 3 && settles) normalPlaced += static_cast<float>(now) - static_cast<float>(before[cell]);
  }
  // What the codes keep of 3,000,000 people: within the rounding of each hex's code.
  EXPECT_NEAR(normalPlaced, 3.0e6f, 3.0e6f * 0.02f);
  EXPECT_EQ(small.unplacedPopulation, 1000.0f);
  EXPECT_EQ(normal.unplacedPopulation, 0.0f);
  EXPECT_EQ(normal.hexPopulation, 4.0e6f);
  EXPECT_EQ(normal.placementWeightSum, 4.0e6f);
}

TEST_F(StartPasses, SupportDividesAmongThreeVotersInTheScenario) {
  world_.sessionSettings.optionFlags |= session_options::kLimitInScenario;
  for (int slot = 1; slot <= regions_; ++slot) {
    CRegion& region = *world_.PlayerRegion(slot);
    region.regionFlags &= ~region_flags::kInScenario;
    if (slot <= 3) region.regionFlags |= region_flags::kInScenario;
    region.refPopulation = 1000.0f * static_cast<float>(slot);
  }
  world_.PlayerRegion(2)->regard[1] = 5.0f;  // limited to 1: region 2 favours region 1
  UpdateWorldSupport(world_);
  UpdateWorldSupport(world_);  // as the start does: the previous values equal the current ones

  const WorldSupport& support = world_.support;
  float shares = 0.0f;
  float values = 0.0f;
  for (int slot = 1; slot <= regions_; ++slot) {
    EXPECT_TRUE(std::isfinite(support.share[slot]));
    EXPECT_EQ(support.previousValue[slot], support.value[slot]);
    if (slot > 3) {
      EXPECT_EQ(support.value[slot], 0.0f) << slot;
      EXPECT_EQ(support.rank[slot], 0u) << slot;
    }
    shares += support.share[slot];
    values += support.value[slot];
  }
  EXPECT_NEAR(shares, 1.0f, 1e-5f);
  EXPECT_NEAR(values, 6000.0f, 1.0f);  // the voters' people, all given away
  std::vector<uint32_t> ranks = {support.rank[1], support.rank[2], support.rank[3]};
  std::sort(ranks.begin(), ranks.end());
  EXPECT_EQ(ranks, (std::vector<uint32_t>{1, 2, 3}));
  const uint32_t leader = support.leadingRegion;
  ASSERT_GE(leader, 1u);
  ASSERT_LE(leader, 3u);
  EXPECT_EQ(support.rank[leader], 1u);

  // With nobody's people to give, every share is 0 and nobody leads.
  for (int slot = 1; slot <= regions_; ++slot) world_.PlayerRegion(slot)->refPopulation = 0.0f;
  UpdateWorldSupport(world_);
  for (int slot = 1; slot <= regions_; ++slot) EXPECT_EQ(support.share[slot], 0.0f) << slot;
  EXPECT_EQ(support.leadingRegion, 0u);
}

}  // namespace start_passes_test
