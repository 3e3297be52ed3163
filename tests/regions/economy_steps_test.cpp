// Single steps of the daily region economy, worked by hand: stocks, overdraft interest, research
// capacity, item research with a treasury shortfall, a technology level crossing an integer, the
// day's commit, and the guarded arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "regions/economy_math.h"
#include "regions/event_table.h"
#include "support/economy_world.h"
#include "support/scoped_float_mode.h"
#include "world/research_list.h"
#include "world/world.h"

namespace economy_steps_test {

constexpr float kYear = 365.0f;
constexpr uint32_t kProgressedToday = 0x20000000;

// The economy world, with no GDP (so no research spending unless a test asks for it); its region 1.
CRegion& BuildStepWorld(CWorld& world) {
  BuildEconomyWorld(world);
  // Technologies in play whose daily cost ratio (time over cost) is 1.
  for (TechRecord& tech : world.techs) {
    tech.category = 1;
    tech.cost = tech.time = 10.0f;
  }
  return *world.playerSlots[1];
}

class EconomySteps : public ::testing::Test {
 protected:

  int NewsOf(int id) {
    int count = 0;
    world.news.ForEachItem(1, [&](CNewsList& item) {
      count += item.rec.eventId == static_cast<uint32_t>(id);
      return true;
    });
    return count;
  }

  void DefineEvent(int id) {
    auto& def = world.eventDefinitions[static_cast<size_t>(id)];
    def = std::make_unique<EventDefinition>();
    def->id = static_cast<uint16_t>(id);
    def->level = 1;
    def->importance = 50;
    def->deliveryFlags = event_delivery::kFirstKind;
    def->newsSwitch = 1;
    def->texts[2] = "event";
  }

  CResearchList& AddEntry(uint32_t id, float cost) {
    auto item = std::make_unique<CResearchList>();
    item->rec.id = id;
    item->rec.kind = item_kind::kTechnology;
    item->rec.itemIndex = id & 0xFF;
    item->rec.confirmedStatus = item_status::kQueued;
    item->rec.cost = cost;
    return *world.AddResearchItem(std::move(item));
  }

  CWorld world;
  CRegion& region = BuildStepWorld(world);
  ScopedGameFloatMode mode;
};

TEST_F(EconomySteps, StocksGrowByTheDaysProductionAndSmallRemaindersAreCleared) {
  const struct {
    float stock, production, offeredToday, expectedStock, expectedOffered;
  } cases[] = {
      {5.0f, 10.0f * kYear, 0.0f, 15.0f, 0.0f},     // a day's production is a 365th of the yearly figure
      {1.0f, 0.5f * kYear, 20.0f, 0.0f, 0.0f},      // 1.5 is below 2: no stock, nothing to offer
      {100.0f, 0.0f, 40.0f, 100.0f, 40.0f},         // an order for sale is offered
      {100.0f, 0.0f, 5.0f, 100.0f, 0.0f},           // an offer below 10 is dropped
      {20.0f, 0.0f, 60.0f, 20.0f, 20.0f},           // never more offered than in stock
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stock);
    RegionProductRow& row = region.productRows[0];
    ProductBlock& block = region.confirmed.productBlocks[0];
    row.word[product_row::kStock] = c.stock;
    row.word[product_row::kProduction] = c.production;
    row.word[product_row::kTotalDemand] = c.production;  // no surplus to sell
    row.word[product_row::kOffered] = 0.0f;
    block.word[5] = c.offeredToday;
    block.word[6] = 7.0f;
    block.word[9] = 0.0f;  // buys nothing
    region.UpdateStocks(world);
    EXPECT_NEAR(row.word[product_row::kStock], c.expectedStock, 1e-3f);
    EXPECT_NEAR(row.word[product_row::kOffered], c.expectedOffered, 1e-3f);
    EXPECT_EQ(block.word[5], 0.0f);
    EXPECT_EQ(region.working.productBlocks[0].word[5], 0.0f);
    EXPECT_EQ(row.word[product_row::kCost], 7.0f);
  }
}

TEST_F(EconomySteps, ASurplusIsOfferedAndAShortfallWantedAtTheWorldPrice) {
  RegionProductRow& row = region.productRows[2];
  ProductBlock& block = region.confirmed.productBlocks[2];
  const float price = world.economy->rows[2].price;  // 140 x 1.2 x 1.1 = 184.8
  row.word[product_row::kStock] = 1000.0f;
  row.word[product_row::kProduction] = 2000.0f * kYear;
  row.word[product_row::kTotalDemand] = 1000.0f * kYear;
  block.word[3] = 0.5f;
  region.UpdateStocks(world);
  // Surplus 1,000 a day, half of it offered; the stock grew by 2,000 first.
  EXPECT_NEAR(row.word[product_row::kOffered], 500.0f, 0.01f);
  EXPECT_NEAR(region.dayOfferedSurplusValue, 500.0f * price, 1.0f);

  row.word[product_row::kStock] = 100.0f;
  row.word[product_row::kProduction] = 0.0f;
  row.word[product_row::kTotalDemand] = 50000.0f;
  block.word[9] = 1.0f;
  region.UpdateStocks(world);
  EXPECT_NEAR(row.word[product_row::kWanted], 250.0f, 0.01f);  // 0.7 % of demand less the stock
  EXPECT_NEAR(region.dayWantedPurchaseValue, 250.0f * price, 1.0f);
}

TEST_F(EconomySteps, ANegativeTreasuryPaysTwiceThePrimeRateAYearChargedDaily) {
  // No people, GDP or spending: the day's budget totals leave a balance of 0.
  region.refPopulation = 0.0f;
  for (float& level : region.confirmed.socialSpending) level = 0.0f;
  region.treasury = -1000.0f;
  region.dayInterestReceived = region.dayInterestPaid = 0.0f;
  region.UpdateMilitaryCosts(world);
  EXPECT_FLOAT_EQ(region.overdraftInterest, 100.0f);  // 2 x 5 % of 1,000
  EXPECT_NEAR(region.treasury, -1000.0f - 100.0f / kYear, 1e-3f);
  EXPECT_FLOAT_EQ(region.confirmed.budgetBalance, -100.0f);

  region.treasury = 50.0f;
  region.UpdateMilitaryCosts(world);
  EXPECT_EQ(region.overdraftInterest, 0.0f);
}

TEST_F(EconomySteps, ResearchCapacityAndOutputGrowByOneAndFourTenthsADay) {
  region.UpdateResearchAndProjects(world);
  EXPECT_EQ(region.dayFacilityCounts[0], 1);
  EXPECT_FLOAT_EQ(region.dayResearchOutput, 0.4f);
  region.dayFacilityCounts[0] = 3;
  region.dayResearchOutput = 2.0f;
  region.UpdateResearchAndProjects(world);
  EXPECT_EQ(region.dayFacilityCounts[0], 4);
  EXPECT_FLOAT_EQ(region.dayResearchOutput, 2.4f);
}

TEST_F(EconomySteps, TwoEntriesProgressWhenPaidAndNeitherWhenTheTreasuryFallsShort) {
  CResearchList& first = AddEntry(0x01000011, 10.0f);
  CResearchList& second = AddEntry(0x01000012, 10.0f);
  region.confirmed.researchLevels[0] = region.confirmed.researchLevels[2] = 0.0f;  // no technology spending
  region.researchRate = 0.5f;
  region.dayFacilityCounts[0] = 1;  // capacity 2 after the day's 1
  region.dayResearchOutput = 0.6f;  // output 1.0, a share of 0.5 each
  region.treasury = 1.5f;           // the day's cost at item level 1 is 2 (each entry's ratio is 1)
  region.UpdateResearchAndProjects(world);
  EXPECT_EQ(region.researchEntriesSelected, 2);
  EXPECT_FLOAT_EQ(region.dayResearchUnpaid, 2.0f);
  EXPECT_FLOAT_EQ(region.treasury, 1.5f);
  EXPECT_FLOAT_EQ(first.rec.cost, 10.0f);
  EXPECT_EQ(second.rec.confirmedStatus & kProgressedToday, 0u);

  region.treasury = 100.0f;
  region.dayFacilityCounts[0] = 1;
  region.dayResearchOutput = 0.6f;
  region.dayResearchUnpaid = 0.0f;
  region.researchRate = 0.5f;
  region.UpdateResearchAndProjects(world);
  // Each entry moves by the research rate times the share: 0.5 x 0.5.
  EXPECT_FLOAT_EQ(first.rec.cost, 9.75f);
  EXPECT_FLOAT_EQ(second.rec.cost, 9.75f);
  EXPECT_NE(second.rec.confirmedStatus & kProgressedToday, 0u);
  EXPECT_FLOAT_EQ(region.treasury, 99.0f);  // the share times the day's cost: 0.5 x 2
  EXPECT_FLOAT_EQ(region.dayResearchPaid, 1.0f);
  EXPECT_EQ(region.dayResearchUnpaid, 0.0f);
}

TEST_F(EconomySteps, AnItemWhoseCostRunsOutBecomesKnown) {
  CResearchList& entry = AddEntry(0x01000007, 0.1f);
  region.UpdateResearchAndProjects(world);
  EXPECT_NE(entry.rec.confirmedStatus & item_status::kGiven, 0u);
  EXPECT_TRUE(world.techs[7].knownBy.Has(1));
  EXPECT_EQ(region.researchEntriesSelected, 0);
}

TEST_F(EconomySteps, ATechnologyLevelCrossingAnIntegerRaisesItsEventOnce) {
  DefineEvent(158);
  region.confirmed.researchLevels[2] = 1.0f;
  region.researchRate = 20.0f;  // a gain of about 1.1 a day
  region.techLevel = 41.5f;
  region.treasury = 1e9f;
  region.UpdateResearchAndProjects(world);  // 41.5 -> about 42.6
  EXPECT_EQ(platform::TruncateToInt32(region.techLevel), 42);
  EXPECT_EQ(NewsOf(158), 1);
  region.researchRate = 1.0f;  // a gain of about 0.003
  region.UpdateResearchAndProjects(world);
  EXPECT_EQ(NewsOf(158), 1);
  // Without the money for the day's technology cost nothing is gained and the cost is owed.
  region.treasury = 0.0f;
  const float level = region.techLevel;
  region.dayResearchUnpaid = 0.0f;
  region.UpdateResearchAndProjects(world);
  EXPECT_EQ(region.techLevel, level);
  EXPECT_GT(region.dayResearchUnpaid, 0.0f);
}

TEST_F(EconomySteps, TheCommitRealignsTheWorkingStateOnlyWithoutOutstandingChanges) {
  const struct {
    int16_t counter, after;
    bool copied;
  } cases[] = {{0, 0, true}, {2, 2, false}, {-1, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    region.outstandingChanges = c.counter;
    region.confirmed.defcon = 2;
    region.working.defcon = 3;
    region.CommitDay(world);
    EXPECT_EQ(region.outstandingChanges, c.after);
    EXPECT_EQ(region.working.defcon, c.copied ? 2 : 3);
  }
}

TEST_F(EconomySteps, TheCommitKeepsNoElectricityBeyondADaysProduction) {
  RegionProductRow& row = region.productRows[7];
  row.word[product_row::kProduction] = 1000.0f * kYear;
  row.word[product_row::kStock] = 5000.0f;
  region.CommitDay(world);
  EXPECT_NEAR(row.word[product_row::kStock], 1000.0f, 0.01f);
  row.word[product_row::kProduction] = 1.0f * kYear;  // a day's production below the smallest stock
  region.CommitDay(world);
  EXPECT_EQ(row.word[product_row::kStock], 0.0f);
}

TEST(EconomyMath, GuardedDivisionsAndRoots) {
  ScopedGameFloatMode mode;
  EXPECT_EQ(economy::Divide(1.0f, 0.0f, 7.0f), 7.0f);
  EXPECT_EQ(economy::Divide(0.0f, 0.0f, 7.0f), 7.0f);
  EXPECT_EQ(economy::Divide(NAN, 2.0f, 7.0f), 7.0f);
  EXPECT_EQ(economy::Sqrt(-4.0f), 0.0f);
  EXPECT_EQ(economy::Root4(16.0f), 2.0f);
}

}  // namespace economy_steps_test
