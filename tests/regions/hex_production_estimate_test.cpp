// One hex's production estimate on the daily hex pass's world: region 1 holds every hex with a
// production multiplier of 1 (a technology level of 100, every other figure 0, node production 5,
// every factor 1), so the estimate is the hex's own yield unless a row says otherwise.
#include "regions/hex_production_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "hex_day_world.h"
#include "world/game_data_records.h"
#include "world/region.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace hex_production_estimate_test {

const uint32_t kHex = HexDayCell(4, 4);
constexpr int kFacilityType = 600;
constexpr int kOwnDemandType = 601;
constexpr float kOpenM = 0.6666666f;  // the development factor of coverage 0 without the second wear form

// Public: the rows' set-ups change the world through it.
class HexEstimate : public ::testing::Test {
 public:
  HexEstimate() {
    BuildCommandWorld(world, 4);
    BuildHexDayWorld(world);
    world.economy = std::make_unique<WorldEconomyTable>();
    WorldEconomyTable& economy = *world.economy;
    for (int level = 0; level < 4; ++level) {
      economy.hexResMults[level] = 1.0f + static_cast<float>(level);           // terrain output by level
      economy.hexResMults[4 + level] = 10.0f * static_cast<float>(level + 1);  // capacity by level
    }
    for (WorldMarketRow& row : economy.rows) {
      row.nodeProduction = 5.0f;
      row.urbanProduction = 3.0f;
    }
    for (int slot = 0; slot < kPlayerSlotCount; ++slot) world.regionFactors.Row(slot).fill(1.0f);
    for (int number = 1; number <= 2; ++number) world.PlayerRegion(number)->techLevel = 100.0f;
    for (const int type : {kFacilityType, kOwnDemandType}) {
      UnitType& facility = world.unitTypes[type];
      facility.typeFlags = unit_type_flags::kStructure;
      facility.production = std::make_unique<UnitProductionRow>();
      (*facility.production)[0] = 8.0f;
    }
    world.unitTypes[kOwnDemandType].typeFlags2 = unit_type_flags2::kOwnDemand;
  }
  HexCell& Hex() { return *world.map.Cell(kHex); }
  uint32_t& Entry() { return world.map.ValueEntries()[kHex]; }
  void Facility(uint32_t id, int type) {
    CUnitList* unit = AddHexDayStructure(world, id, type, kHex, kHexCentrePosition, 1.0f, 1.0f);
    unit->rec.flags |= unit_flags::kProducer;
    Hex().SetOccupancyBits(hex_occupancy::kStructure);
  }
  float Estimate(int product, HexEstimateMode mode = HexEstimateMode::kGame) {
    return GetHexValue(world, kHex, product, mode);
  }

  CWorld world;
};

struct Row {
  const char* name;
  int product;
  std::function<void(HexEstimate&)> setUp;
  float expected;
};

void Terrain(HexEstimate& f) { f.world.economy->rows[0].terrainFlags = 0x1; }

const Row kRows[] = {
    {"NothingYieldsNothing", 0, [](HexEstimate&) {}, 0.0f},
    {"CityAtTheCap", 0,
     [](HexEstimate& f) {
       f.Hex().SetCellFlagBits(hex_cell_flags::kCity);
       f.Entry() = 50000;  // 0xC350: a code whose scale bits are clear
     },
     50000.0f * 0.00002f * 3.0f * kOpenM},
    {"CityBeyondTheCapCountsTheCap", 0,
     [](HexEstimate& f) {
       f.Hex().SetCellFlagBits(hex_cell_flags::kCity);
       f.Entry() = EncodeHexValue(60000);
     },
     50000.0f * 0.00002f * 3.0f * kOpenM},
    {"PackedScaleBothBits", 0,
     [](HexEstimate& f) {
       f.Hex().SetCellFlagBits(hex_cell_flags::kCity);
       f.Entry() = 0x0007;  // 4 x 4,096
     },
     16384.0f * 0.00002f * 3.0f * kOpenM},
    {"UnpeopledResourceYieldsAFifth", 0, Terrain, 1.0f * 0.2f * kOpenM},
    {"SmallPopulationResource", 0,
     [](HexEstimate& f) {
       Terrain(f);
       f.Entry() = 0x0003u << 16 | 496;  // level 3
     },
     4.0f * (496.0f * 0.0016f + 0.2f) * kOpenM},
    {"LateProductsReadLevelZero", 9,
     [](HexEstimate& f) {
       f.world.economy->rows[9].terrainFlags = 0x1;
       f.Entry() = 0xFFFF0000u;
     },
     1.0f * 0.2f * kOpenM},
    {"UndevelopedHexGetsNoFacilityOutput", 0, [](HexEstimate& f) { f.Facility(0x01900001, kFacilityType); }, 0.0f},
    {"FacilitiesShareTheCapacity", 0,
     [](HexEstimate& f) {
       f.Hex().coverage = 10;
       f.Facility(0x01900001, kFacilityType);
       f.Facility(0x01900002, kFacilityType);
       f.Facility(0x01900003, kFacilityType);
     },
     10.0f * (10 * 0.0026666666f + 0.6666666f)},
    {"OwnDemandFacilityAddsItsWholeOutput", 0,
     [](HexEstimate& f) {
       f.Hex().coverage = 10;
       f.Facility(0x01900001, kFacilityType);
       f.Facility(0x01900002, kFacilityType);
       f.Facility(0x01900003, kOwnDemandType);
     },
     10.0f * (10 * 0.0026666666f + 0.6666666f) + 8.0f * (10 * 0.0026666666f + 0.6666666f)},
    {"CappedByTheLocalPlayersGdp", 0,
     [](HexEstimate& f) {
       Terrain(f);
       f.Hex().owner = 2;
       CRegion& local = *f.world.localRegion;
       local.gdp = 0.05f;
       local.productRows[0].word[product_row::kPrice] = 2.0f;
     },
     0.025f},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class HexEstimateTable : public HexEstimate, public ::testing::WithParamInterface<Row> {};

TEST_P(HexEstimateTable, YieldsTheHexsShare) {
  GetParam().setUp(*this);
  EXPECT_NEAR(Estimate(GetParam().product), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Hexes, HexEstimateTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The owner's multiplier: approval under a root, the efficiency terms and the technology level,
// times node production and the output factor; the late products take the late factor too.
TEST_F(HexEstimate, TheOwnersMultiplierScalesTheYield) {
  Terrain(*this);
  world.economy->rows[8].terrainFlags = 0x1;
  CRegion& owner = *world.PlayerRegion(1);
  owner.civApproval = 4.0f;
  owner.productionBase = 0.5f;
  owner.prodEfficiency = 0.25f;
  owner.techLevel = 10.0f;
  world.regionFactors.Row(1)[84] = 2.0f;
  world.regionFactors.Row(1)[72] = 1.5f;
  world.regionFactors.Row(1)[18] = 3.0f;
  const float yield = 0.2f * kOpenM;
  const float mm = 2.0f;
  const float m = (2.0f * (0.5f * 2.0f * mm) + (0.25f * mm + 0.5f * mm) + 4.0f * 0.5f + 10.0f * 0.01f) * 0.2f * 5.0f;
  EXPECT_NEAR(Estimate(0), m * 1.5f * yield, 1e-5f);
  const float late = (2.0f * (0.5f * 2.0f * 3.0f) + (0.25f * 3.0f + 0.5f * 3.0f) + 2.0f + 0.1f) * 0.2f * 5.0f;
  EXPECT_NEAR(Estimate(8), late * yield, 1e-5f);
}

// The map editor finds a facility by the hex's units, a game by the hex's occupancy; a product
// outside 0..10 gives 0.
TEST_F(HexEstimate, FacilitiesAreFoundByModeAndBadProductsGiveNothing) {
  Hex().coverage = 10;
  Facility(0x01900001, kFacilityType);
  const float full = Estimate(0);
  Hex().ClearOccupancyBits(hex_occupancy::kStructure);
  EXPECT_EQ(Estimate(0), 0.0f);
  EXPECT_EQ(Estimate(0, HexEstimateMode::kMapEditor), full);
  EXPECT_EQ(Estimate(11), 0.0f);
  EXPECT_EQ(Estimate(-1), 0.0f);
}

}  // namespace hex_production_estimate_test
