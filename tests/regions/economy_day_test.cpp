// The daily region economy over many days of a small world: the bounds its rules promise, no NaN or
// infinity in any record, equal results in two worlds and on another thread, and defined results
// from bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "support/economy_world.h"
#include "support/scoped_float_mode.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace economy_day_test {

constexpr int kProducts = 11;

// Checks what must hold after any day, whatever the input. The checks do not stop at a failure, so
// one run reports all regions and products out of bounds. Several bounds are one-sided: literacy,
// for one, has no lower limit here.
void ExpectDayInvariants(const CWorld& world, int day) {
  for (int slot = 1; slot <= world.HighestSlot(); ++slot) {
    const CRegion& r = *world.playerSlots[static_cast<size_t>(slot)];
    SCOPED_TRACE("day " + std::to_string(day) + ", region " + std::to_string(slot));
    EXPECT_GE(r.crimeRate, 1.0f);
    EXPECT_LE(r.crimeRate, 1000.0f);
    EXPECT_LE(r.literacy, 1.0f);
    EXPECT_GE(r.civApproval, 0.01f);
    EXPECT_LE(r.civApproval, 1.0f);
    EXPECT_LE(r.milApproval, 1.0f);
    EXPECT_GE(r.creditRating, 0.0f);
    EXPECT_LE(r.creditRating, 1.5f);
    for (const float effect : r.socialEffects) EXPECT_LE(effect, 2.0f);
    for (int p = 0; p < kProducts; ++p) {
      const float stock = r.productRows[p].word[product_row::kStock];
      // A stock below 2 is cleared to 0 by the daily step, so nothing between the two may remain.
      EXPECT_TRUE(stock == 0.0f || stock >= 2.0f) << "product " << p << " stock " << stock;
    }
  }
  // The list is compared with an empty one so that a failure prints its entries.
  EXPECT_EQ(NonFiniteFloats(world), std::vector<std::string>{});
}

// Builds its own world and sets the float mode itself, because the rounding mode belongs to the
// thread that runs the days. As in the test that compares the hashes, the mode is set after the
// world is built.
uint64_t DigestAfterDays(int days) {
  CWorld world;
  BuildEconomyWorld(world);
  ScopedGameFloatMode mode;
  for (int day = 0; day < days; ++day) StepEconomyDay(world);
  return BuildWorldDigest(world).Hash();
}

TEST(EconomyDay, ThirtyDaysKeepTheStatedBoundsAndEveryFloatFinite) {
  CWorld world;
  BuildEconomyWorld(world);
  ScopedGameFloatMode mode;
  for (int day = 1; day <= 30; ++day) {
    StepEconomyDay(world);
    ExpectDayInvariants(world, day);
  }
  // The days did move the economy.
  const CRegion& rich = *world.playerSlots[1];
  EXPECT_NE(rich.gdpc, 24000.0f);
  EXPECT_GT(rich.refPopulation, 0.0f);
}

TEST(EconomyDay, TwoWorldsAndAnotherThreadComputeTheSameThirtyDays) {
  CWorld first;
  CWorld second;
  BuildEconomyWorld(first);
  BuildEconomyWorld(second);
  {
    // The mode ends with this block, so the last world below is stepped with the default rounding.
    ScopedGameFloatMode mode;
    for (int day = 1; day <= 30; ++day) {
      StepEconomyDay(first);
      StepEconomyDay(second);
      // Compared daily so that the test stops at the first day that differs, before the difference
      // spreads.
      ASSERT_EQ(FirstDifference(BuildWorldDigest(first), BuildWorldDigest(second)), "") << "day " << day;
    }
  }
  const uint64_t here = BuildWorldDigest(first).Hash();
  uint64_t there = 0;
  // Joined at once, so the result is complete before it is read.
  std::thread([&] { there = DigestAfterDays(30); }).join();
  EXPECT_EQ(there, here);
  // Rounding to nearest instead of the game's truncation gives another game.
  CWorld nearest;
  BuildEconomyWorld(nearest);
  for (int day = 1; day <= 30; ++day) StepEconomyDay(nearest);
  EXPECT_NE(BuildWorldDigest(nearest).Hash(), here);
}

TEST(EconomyDay, AYearStaysWithinPlausibleBounds) {
  CWorld world;
  BuildEconomyWorld(world);
  ScopedGameFloatMode mode;
  // The populations are recorded after the first day, so the loop from day 2 makes 365 days in
  // all.
  StepEconomyDay(world);
  std::vector<float> people;
  for (int slot = 1; slot <= economy_world::kRegions; ++slot) people.push_back(world.playerSlots[slot]->refPopulation);
  for (int day = 2; day <= 365; ++day) StepEconomyDay(world);
  EXPECT_EQ(NonFiniteFloats(world), std::vector<std::string>{});
  for (int slot = 1; slot <= economy_world::kRegions; ++slot) {
    const CRegion& r = *world.playerSlots[slot];
    SCOPED_TRACE("region " + std::to_string(slot));
    EXPECT_LT(std::fabs(r.treasury), 1e13f);
    // Slot 1 is at index 0 of the recorded list. The population may neither halve nor double
    // within the year.
    EXPECT_GT(r.refPopulation, 0.5f * people[static_cast<size_t>(slot - 1)]);
    EXPECT_LT(r.refPopulation, 2.0f * people[static_cast<size_t>(slot - 1)]);
    EXPECT_GT(r.gdpc, 10.0f);
    EXPECT_LT(r.gdpc, 1e6f);
    EXPECT_GE(r.unemployment, 0.0f);
    EXPECT_LE(r.unemployment, 1.0f);
    for (int p = 0; p < kProducts; ++p) {
      EXPECT_GE(r.productRows[p].word[product_row::kPrice], 0.01f) << "product " << p;
      EXPECT_LT(r.productRows[p].word[product_row::kPrice], 1e5f) << "product " << p;
    }
  }
}

TEST(EconomyDay, BadInputGivesDefinedResultsWithoutNaN) {
  CWorld world;
  // Five regions, one for each kind of bad input.
  BuildEconomyWorld(world, 5);
  CRegion& empty = *world.playerSlots[1];  // no people at all
  empty.unplacedPopulation = empty.refPopulation = 0.0f;
  // Clearing the region's totals is not enough while its hexes still hold people.
  for (uint32_t cell = 0; cell < 16; ++cell) *world.map.ValueEntry(cell) = 0;  // its hexes hold no one
  CRegion& poor = *world.playerSlots[2];  // no GDP, no previous GDP per head, no product rows
  // Zeros that the day's ratios could divide by.
  poor.gdpc = poor.previousGdpc = 0.0f;
  for (RegionProductRow& row : poor.productRows) row = RegionProductRow{};
  for (ProductBlock& block : poor.confirmed.productBlocks) block = ProductBlock{};
  for (float& effect : poor.socialEffects) effect = 0.0f;
  world.playerSlots[3]->treasury = -1e12f;
  world.playerSlots[4]->treasury = 1e12f;
  CRegion& negative = *world.playerSlots[5];  // more people gone than there were
  negative.unplacedPopulation = -1e9f;
  ScopedGameFloatMode mode;
  for (int day = 1; day <= 30; ++day) {
    StepEconomyDay(world);
    // Bad input is held to the same bounds as good input, from the first day on.
    ExpectDayInvariants(world, day);
  }
  EXPECT_EQ(empty.literacy, 0.97f);  // a region without people keeps its rates
}

}  // namespace economy_day_test
