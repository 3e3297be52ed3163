// The regions' effect factors and the world-market prices that a load recomputes: technology
// effects per known technology, effect-flag codes, what counts as known, and the same factors on a
// machine that loads the saved game as on the one that saved it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sim/saved_game_load.h"
#include "support/sample_world.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace region_factors_test {

void SetTech(CWorld& world, int id, int firstCode, float firstValue, int secondCode = 0, float secondValue = 0.0f) {
  TechRecord& tech = world.techs[static_cast<size_t>(id)];
  tech.category = 1;
  tech.bytes16[0] = static_cast<uint8_t>(firstCode);
  tech.values20[0] = firstValue;
  tech.bytes16[1] = static_cast<uint8_t>(secondCode);
  tech.values20[1] = secondValue;
}

void Know(CWorld& world, int id, int region) { world.techs[static_cast<size_t>(id)].knownBy.Add(region); }

class RegionFactors : public ::testing::Test {
 protected:
  RegionFactors() { BuildSampleWorld(world); }
  const RegionFactorRow& Factors(int slot) { return world.regionFactors.Row(slot); }
  CWorld world;
};

TEST_F(RegionFactors, KnownTechnologiesMultiplyTheirFactorsAndSetEffectFlags) {
  SetTech(world, 5, 205, 0.5f, 12, 0.5f);  // 205: flag bit 5, not factor 5
  SetTech(world, 6, 12, 1.0f, 127, 0.25f);
  SetTech(world, 7, 231, 0.0f, 150, 9.0f);  // 150 is no code: ignored
  SetTech(world, 8, 40, 2.0f);              // not known
  SetTech(world, 9, 41, 2.0f);
  world.techs[9].category = 0;  // not in play, though known
  for (int id : {5, 6, 7, 9}) Know(world, id, 1);
  world.PlayerRegion(1)->effectFlags = 0x100;  // bits already set stay

  world.ResetRegionFactors();
  const RegionFactorRow& factors = Factors(1);
  EXPECT_FLOAT_EQ(factors[12], 1.5f * 2.0f);
  EXPECT_FLOAT_EQ(factors[127], 1.25f);
  for (size_t code : {0u, 5u, 40u, 41u}) EXPECT_EQ(factors[code], 1.0f) << code;
  EXPECT_EQ(world.PlayerRegion(1)->effectFlags, 0x100u | 1u << 5 | 1u << 31);
  EXPECT_EQ(world.PlayerRegion(2)->effectFlags, 0u);
  EXPECT_EQ(Factors(2)[12], 1.0f);
}

TEST_F(RegionFactors, RecomputingStartsFromOneAndSkipsInactiveRegions) {
  SetTech(world, 5, 12, 1.0f);
  Know(world, 5, 1);
  Know(world, 5, 2);
  world.PlayerRegion(2)->status = region_status::kNone;
  world.regionFactors.Row(2)[12] = 7.0f;  // left from an earlier game
  world.regionFactors.Row(200)[3] = 7.0f;
  world.ResetRegionFactors();
  world.ResetRegionFactors();  // a second day does not compound
  EXPECT_EQ(Factors(1)[12], 2.0f);
  EXPECT_EQ(Factors(2)[12], 1.0f);
  EXPECT_EQ(Factors(200)[3], 1.0f);
  // A region out of play the next day keeps none of its factors of the day before.
  world.PlayerRegion(1)->status = region_status::kNone;
  world.ResetRegionFactors();
  EXPECT_EQ(Factors(1)[12], 1.0f);
}

TEST_F(RegionFactors, WhatARegionKnows) {
  SetTech(world, 5, 12, 1.0f);
  Know(world, 5, 2);
  SetTech(world, 6, 12, 1.0f);
  world.techs[6].category = 0;
  const CRegion& region = *world.PlayerRegion(1);
  const struct {
    int tech;
    bool known;
  } cases[] = {{0, true}, {5, false}, {6, true}, {-3, true}, {static_cast<int>(kTechCapacity), true}};
  for (const auto& c : cases) EXPECT_EQ(region.HasTech(world, c.tech), c.known) << c.tech;
  EXPECT_TRUE(world.PlayerRegion(2)->HasTech(world, 5));
  world.gameState.techCount = 5;  // a smaller table: technology 5 lies outside it
  EXPECT_TRUE(region.HasTech(world, 5));
}

TEST_F(RegionFactors, TheWorldMarketIsPricedFromMarginAndFullCost) {
  for (int p = 0; p < kWorldMarketRowCount; ++p) {
    WorldMarketRow& row = world.economy->rows[p];
    row.baseCost = 10.0f + static_cast<float>(p);
    row.fullCost = 2.0f + static_cast<float>(p);
    row.margin = 1.5f;
    row.price = -1.0f;
  }
  world.economy->worldInflation = 3.0f;
  world.InitRegionFactors();
  for (int p = 0; p < 11; ++p) {
    SCOPED_TRACE(p);
    const WorldMarketRow& row = world.economy->rows[p];
    EXPECT_FLOAT_EQ(row.price, 1.5f * (2.0f + static_cast<float>(p)));
    EXPECT_FLOAT_EQ(row.previousPrice, row.price);
    const RegionProductRow& own = world.placeholderRegion->productRows[p];
    EXPECT_EQ(own.word[product_row::kPrice], row.baseCost);
    EXPECT_EQ(own.word[product_row::kUnitCost], row.fullCost);
  }
  EXPECT_EQ(world.economy->rows[11].price, -1.0f);  // the twelfth row is no product
  EXPECT_EQ(world.economy->worldInflation, 1.0f);
}

TEST_F(RegionFactors, ALoadedGameHasTheFactorsOfTheGameThatWasSaved) {
  SetTech(world, 5, 205, 0.0f, 12, 0.5f);
  SetTech(world, 6, 30, 0.25f);
  Know(world, 5, 1);
  Know(world, 6, 2);
  world.economy->rows[3].fullCost = 4.0f;
  world.economy->rows[3].margin = 2.0f;
  world.ResetRegionFactors();
  world.InitRegionFactors();

  std::vector<uint8_t> file;
  ASSERT_EQ(BuildSavedGame(world, file), kResultOk);
  CWorld loaded;
  loaded.Reset();
  loaded.regionFactors.Row(1)[12] = 9.0f;  // what this machine held before the load
  ASSERT_EQ(LoadSavedGameImage(loaded, file, {}, false), kResultOk);
  loaded.ResetRegionFactors();
  loaded.InitRegionFactors();

  for (int slot = 0; slot < kPlayerSlotCount; ++slot) EXPECT_EQ(loaded.regionFactors.Row(slot), Factors(slot)) << slot;
  EXPECT_FLOAT_EQ(Factors(1)[12], 1.5f);
  EXPECT_FLOAT_EQ(Factors(2)[30], 1.25f);
  EXPECT_EQ(loaded.PlayerRegion(1)->effectFlags, 1u << 5);
  EXPECT_EQ(loaded.economy->rows[3].price, 8.0f);
  EXPECT_EQ(loaded.placeholderRegion->productRows[3].word[product_row::kUnitCost], 4.0f);
}

}  // namespace region_factors_test
