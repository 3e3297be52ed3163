// Region values, costs and small services: hand-computed figures of the accessors, the social cost
// rates and the budget totals, the policy shares, the spending rescales and the counters, and
// defined results for the inputs that data or play can bring to zero.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

#include "command_world.h"
#include "platform/float_mode.h"
#include "regions/region_values.h"
#include "world/power_of_ten.h"

namespace region_values_test {

// Relative comparison for figures computed in float.
void ExpectNear(float actual, double expected) {
  // The slack is relative plus a fixed 1e-6, so an expected 0 still has some tolerance. An
  // expected 7.8e8 accepts about 1560 either way, roughly 17 float roundings; a comparison of
  // exact bits would fail on the order of the float operations alone.
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 2e-6 + 1e-6) << "expected " << expected;
}

// The out-of-range cases matter as much as the stored figures: an unknown government type falls
// back to row 0, while a column outside the row gives 0. Callers therefore get a defined number
// for either bad index.
TEST(RegionValues, GovernmentTableAndFreeValues) {
  EXPECT_FLOAT_EQ(GovernmentFactor(3, 0), 0.5f);
  EXPECT_FLOAT_EQ(GovernmentFactor(6, 7), 0.7f);
  EXPECT_FLOAT_EQ(GovernmentFactor(9, 3), 1.0f);    // unknown type reads row 0
  EXPECT_FLOAT_EQ(GovernmentFactor(2, 11), 0.0f);   // column outside the row
  EXPECT_FLOAT_EQ(GovernmentFactor(4, 8), -2.0f);   // stored as given
  EXPECT_FLOAT_EQ(GovernmentRecruitFactor(4), 2.0f);
  EXPECT_FLOAT_EQ(GovernmentRecruitFactor(1), 0.0f);
  EXPECT_FLOAT_EQ(GetLevelValue(5), 190.0f);
  EXPECT_FLOAT_EQ(UnitCategoryWeight(0), 3.0f);
  EXPECT_FLOAT_EQ(UnitCategoryWeight(5), 0.0f);
}

TEST(RegionValues, ItemTimeBands) {
  // The band is the figure cut down to a whole number and held between 0 and 3. Thus 2.5 gives 2,
  // 1.25 gives 1, the weight of 0.1 gives 0.125 and so 0, and 5e12 gives 2500 and so 3. NaN needs
  // its own answer because converting it to an integer is undefined in C++.
  const struct {
    uint8_t category, level;
    float cost, time;
    int band;
  } rows[] = {
      {2, 190, 5e9f, 365.0f, 2},   // 2 x 5e9 / 365 x 365 x 2.5e-10 = 2.5
      {2, 90, 5e9f, 365.0f, 1},    // (2 - 1) x ... = 1.25
      {1, 190, 5e9f, 365.0f, 0},   // kinds below 2 weigh 0.1
      {2, 190, 5e12f, 365.0f, 3},  // limited to 3
      {2, 190, -5e9f, 365.0f, 0},  // negative: 0
      {2, 190, NAN, 365.0f, 0},
  };
  for (const auto& row : rows) {
    TechRecord tech;
    tech.category = row.category;
    tech.levelByte = row.level;
    tech.cost = row.cost;
    tech.time = row.time;
    EXPECT_EQ(GetItemTimeBand(tech), row.band) << row.cost << " level " << int(row.level);
  }
}

TEST(RegionValues, PowerOfTen) {
  // The expected figures are those of rounding to nearest; tests before this one may leave the
  // thread in the simulation's truncating mode.
  const int mode = std::fegetround();
  // Exact equality is asked of 1, 100 and 1e22, which a double holds exactly (1e22 is the largest
  // power of ten it can). The fractional exponents get a tolerance instead.
  std::fesetround(FE_TONEAREST);
  EXPECT_EQ(PowerOfTen(0.0), 1.0);
  EXPECT_EQ(PowerOfTen(2.0), 100.0);
  EXPECT_EQ(PowerOfTen(22.0), 1e22);
  EXPECT_NEAR(PowerOfTen(-1.0), 0.1, 1e-17);
  EXPECT_NEAR(PowerOfTen(0.5), 3.1622776601683795, 1e-14);
  EXPECT_NEAR(PowerOfTen(-2.25) / 0.005623413251903491, 1.0, 1e-14);
  // Very large and very small results are compared as ratios, since an absolute tolerance would
  // mean nothing at 1e307. 1e-310 lies in the subnormal range, where a double keeps fewer
  // significant bits, hence the wider 1e-9.
  EXPECT_NEAR(PowerOfTen(307.5) / 3.1622776601683795e307, 1.0, 1e-13);
  EXPECT_NEAR(PowerOfTen(-310.0) / 1e-310, 1.0, 1e-9);
  EXPECT_TRUE(std::isinf(PowerOfTen(400.0)));
  EXPECT_EQ(PowerOfTen(-400.0), 0.0);
  EXPECT_TRUE(std::isnan(PowerOfTen(NAN)));
  // The checks above are EXPECTs, which carry on after a failure, so this line is reached and the
  // thread gets back the mode it came with. An ASSERT added above would return early and leave the
  // mode changed for later tests.
  std::fesetround(mode);
}

TEST(RegionValues, AccessorsAndCosts) {
  CWorld world;
  world.header.scale = 2.5f;
  CRegion r;
  RegionState& s = r.confirmed;
  const float rates[8] = {0.2f, 0.4f, 0.6f, 0.8f, 2.6f, 0.01f, 0.02f, 0.03f};
  // Spending levels run 0, 0.5, ... 3.5 against one flat rate of 10, so a cost of 10 can come from
  // index 2 alone and the sum over the eight is 140.
  for (int k = 0; k < 8; ++k) {
    s.budgetRates[k] = rates[k];
    s.socialSpending[k] = 0.5f * static_cast<float>(k);
    r.socialCostRates[k] = 10.0f;
  }
  s.budgetValue8 = 0.04f;
  s.milSpendSalary = 2.0f;
  s.milSpendMaint = 3.0f;
  s.milSpendIntelligence = 4.0f;
  s.researchLevels[0] = 1.0f;
  s.researchLevels[1] = 2.0f;
  s.researchLevels[2] = 3.0f;
  s.defcon = 3;
  r.govType = 3;
  r.gdpc = 1000.0f;
  r.gdp = 1e9f;
  r.worldIntegrity = 0.5f;
  r.hexCount = 10;
  r.intelligenceUnits = 2;
  r.intelligenceYearlyCost = 100.0f;
  r.milSalaryCostBase = 100.0f;
  r.milOperationsCostRate = 50.0f;
  r.milIntelligenceCostRate = 10.0f;
  // Rates of 1, 10 and 100 give each research level its own decimal place: 1 x 1 + 2 x 10 + 3 x
  // 100 = 321. A level paired with the wrong rate changes the digits.
  r.researchCostRates[0] = 1.0f;
  r.researchCostRates[1] = 10.0f;
  r.researchCostRates[2] = 100.0f;
  for (int k = 0; k < 4; ++k) {
    r.unitsInServiceFirst[k] = static_cast<uint16_t>(k + 1);
    r.unitsInServiceSecond[k] = 10;
  }

  ExpectNear(r.GetEconomyIndex(true), 0.3);
  // Despite the name, the expected figure is the mean of the eight social spending levels: 14 / 8
  // = 1.75.
  ExpectNear(r.GetAverageTaxRate(true), 1.75);
  // This one is built from the budget rates: the mean of the first four (0.5), the fifth divided
  // by 26 (2.6 / 26 = 0.1), then the next three and budgetValue8 added as they stand.
  // IssueBudgetRateCommands rescales against the same average.
  ExpectNear(r.GetSpendingAverage(true), 0.5 + 0.1 + 0.01 + 0.02 + 0.03 + 0.04);
  // The area is cut to a whole number: 62.5 becomes 62.
  EXPECT_EQ(r.GetLandArea(world), 62);  // 10 x 2.5 x 2.5
  // With true the count takes the first group, 1 + 2 + 3 + 4 = 10; with false the second group's 4
  // x 10 is added to it.
  EXPECT_EQ(r.CountUnitsInService(true), 10);
  EXPECT_EQ(r.CountUnitsInService(false), 50);
  ExpectNear(r.GetSocialSpendingCost(2, true), 10.0);
  // Index -1 asks for the sum over the eight kinds; an index past the last, such as 8, costs 0.
  ExpectNear(r.GetSocialSpendingCost(-1, true), 140.0);  // 10 x (0 + 0.5 + ... + 3.5)
  EXPECT_EQ(r.GetSocialSpendingCost(8, true), 0.0f);
  EXPECT_EQ(r.GetWorldMarketDues(false), 0.0f);  // not a member
  // The argument true gives the dues even to a non-member, here 1.5% of a GDP of 1e9. With false
  // the result depends on the membership flag, so the 0 has to be checked before the flag is set
  // below.
  ExpectNear(r.GetWorldMarketDues(true), 1.5e7);
  s.stateFlags |= state_flags::kWorldMarketMember;
  ExpectNear(r.GetWorldMarketDues(false), 1.5e7);
  ExpectNear(r.GetDevelopmentCost(3), (9 * 5000.0 + 20000.0) * 1000.0);
  ExpectNear(r.GetGdpcCostBase(), 1.75e7);
  ExpectNear(r.GetIntelligenceFixedCost(), 2 * 1000.0 * 10 * 365);
  // The parts are the spending level times its rate (4 x 10), the yearly cost over 365 days (100 x
  // 365) and the fixed cost checked on the line above (7.3e6).
  ExpectNear(r.GetMilitaryIntelligenceCost(true), 40.0 + 36500.0 + 7.3e6);
  ExpectNear(r.GetMilitaryOperationsCost(true), 150.0);
  ExpectNear(r.GetMilitarySalariesCost(true), 100.0);  // 100 x 2 x 0.5
  ExpectNear(r.GetResearchCost(true), 321.0);
  // The argument picks which copy of the region state is written: true goes to confirmed, and
  // working must keep its 0.
  r.UpdateMilitaryCostScale(true);
  ExpectNear(s.militaryCostScale, 9 * 0.5 * 160 * 0.1);
  EXPECT_EQ(r.working.militaryCostScale, 0.0f);
  r.regionFlags = region_flags::kNeutralToBlocs;
  EXPECT_TRUE(r.IsNeutralToBlocs());
}

TEST(RegionValues, ItemData) {
  CWorld world;
  world.economy = std::make_unique<WorldEconomyTable>();
  world.economy->battStrDefault[4] = 8.0f;
  world.economy->battStrDefault[14] = 5.0f;
  world.techs.resize(4);
  world.techs[2].category = 1;
  world.techs[2].name = "Radar";
  world.techs[2].cost = 400.0f;
  world.techs[2].time = 100.0f;
  world.techs[2].prerequisites[1] = 3;
  world.techs[2].values36[2] = 7.0f;
  world.techs[3].name = "Shelved";  // not in play
  world.unitTypes.resize(4);
  auto& fixed = world.unitTypes[1];
  fixed.name = "Fort";
  // The flag makes the strength factor 1. This type's class index is left at its default, so the
  // value of 30 must not depend on the strength table.
  fixed.typeFlags = unit_type_flags::kFixedScale;
  fixed.baseValue = 10.0f;
  fixed.category = 0;  // weight 3
  fixed.requiredTechs[0] = 2;
  auto& classed = world.unitTypes[2];
  classed.classIndex = 4;
  classed.baseValue = 2.0f;
  classed.category = 1;  // weight 2
  auto& doubled = world.unitTypes[3];
  doubled.classIndex = 14;
  // Class 14 has a strength of 5, but this type's value is worked out with 2 x 5.
  doubled.group = 12;
  doubled.baseValue = 1.0f;
  doubled.category = 3;  // weight 1

  CRegion r;
  // The item accessors take a kind before the number: 1 looks in the techs, 2 in the unit types.
  // The same number therefore means different items, and a number past the table gives an empty
  // name.
  EXPECT_EQ(r.GetItemName(world, 1, 2), "Radar");
  EXPECT_EQ(r.GetItemName(world, 2, 1), "Fort");
  EXPECT_EQ(r.GetItemName(world, 1, 9), "");
  EXPECT_EQ(r.GetTechName(world, 2), "Radar");
  EXPECT_EQ(r.GetTechName(world, 3), "Unknown");
  EXPECT_EQ(r.GetTechName(world, 0), "Unknown");
  EXPECT_EQ(r.GetItemPrerequisite(world, 1, 2, 1), 3);
  EXPECT_EQ(r.GetItemPrerequisite(world, 1, 2, 2), 0);
  EXPECT_EQ(r.GetItemPrerequisite(world, 2, 1, 0), 2);
  EXPECT_EQ(r.GetTechResearchValue(world, 1, 2, 2), 7.0f);
  // Unit types carry no research values, so kind 2 gives 0.
  EXPECT_EQ(r.GetTechResearchValue(world, 2, 1, 0), 0.0f);
  EXPECT_EQ(r.GetItemValue(world, 1, 2), 400.0f);
  EXPECT_EQ(r.GetItemValue(world, 2, 1), 30.0f);  // 10 x 1 x 3
  EXPECT_EQ(r.GetItemValue(world, 2, 2), 32.0f);  // 2 x 8 x 2
  EXPECT_EQ(r.GetItemValue(world, 2, 3), 10.0f);  // 1 x (2 x 5) x 1
  // For a tech the ratio is time over cost, 100 / 400, and the last argument plays no part. For a
  // unit type that argument is a strength set against the class default: 4 against 8 gives 0.5.
  EXPECT_EQ(r.GetItemCostRatio(world, 1, 2, 0.0f), 0.25f);
  EXPECT_EQ(r.GetItemCostRatio(world, 2, 2, 4.0f), 0.5f);
  // A base value of 0 would make the ratio 0 / 0, so the accessor has to return 0 rather than a
  // NaN.
  world.unitTypes[2].baseValue = 0.0f;
  EXPECT_EQ(r.GetItemCostRatio(world, 2, 2, 4.0f), 0.0f);  // no value at base strength
}

TEST(RegionValues, ProductStatusAndShortfall) {
  CWorld world;
  world.economy = std::make_unique<WorldEconomyTable>();
  WorldMarketRow& market = world.economy->rows[0];
  market.fullCost = 1.0f;
  CRegion r;
  RegionProductRow& row = r.productRows[0];
  row.word[product_row::kPrice] = 10.0f;
  // The row's own price is 10, so the price limits lie at 20 and 12. Exactly 12 stays at status 2
  // because the limit must be exceeded. The first row has a price of 100 yet also gives 2: a low
  // buy ratio decides before the price is looked at.
  const struct {
    uint32_t flags;
    float ratio, worldPrice, demand, stock;
    int status;
  } rows[] = {
      {0, 0.8f, 100.0f, 0, 0, 2},   // short world market
      {0, 0.9f, 21.0f, 0, 0, 4},    // above twice the row's price
      {0, 0.9f, 12.5f, 0, 0, 3},    // above 1.2 times
      {0, 0.9f, 12.0f, 0, 0, 2},
      {1, 0.1f, 0, 0, 0, 1},        // trading and available
      {2, 0.05f, 0, 10.0f, 5.0f, 1},  // half the demand in stock
      {2, 0.05f, 0, 10.0f, 4.9f, 0},
  };
  for (const auto& c : rows) {
    row.flags = c.flags;
    market.buyRatio = c.ratio;
    market.price = c.worldPrice;
    row.word[product_row::kTotalDemand] = c.demand;
    row.word[product_row::kStock] = c.stock;
    EXPECT_EQ(r.GetProductStatus(world, 0), c.status) << c.flags << " " << c.ratio << " " << c.worldPrice;
  }
  // The ratio is 1.1 x 20 / 10 = 2.2. At a price of 100 the 11 is cut to 3, and at a price of 1
  // the result stays at 1.1 instead of dropping to 0.11.
  market.price = 20.0f;
  ExpectNear(r.GetProductShortfallRatio(world, 0), 2.2);
  market.price = 100.0f;
  EXPECT_EQ(r.GetProductShortfallRatio(world, 0), 3.0f);
  market.price = 1.0f;
  ExpectNear(r.GetProductShortfallRatio(world, 0), 1.1);
  // A price of 0 cannot be divided by, so the ratio takes its upper limit.
  row.word[product_row::kPrice] = 0.0f;  // no price of its own
  EXPECT_EQ(r.GetProductShortfallRatio(world, 0), 3.0f);
  EXPECT_EQ(r.GetProductStatus(world, 11), 0);
  market.price = 3.0f;
  EXPECT_EQ(world.GetProductPriceFactor(0), 6.0f);
  EXPECT_EQ(world.GetProductPriceFactor(11), 0.0f);
}

TEST(RegionValues, CombatAndTerritoryCounters) {
  CRegion r;
  r.territoryTotal = 2;
  r.hexCount = 2;
  // A loss is stored as a positive amount in the lost counters. The total and the hex count stop
  // at 0 (2 - 3 gives 0), while the day's figure is a signed balance and goes to -3.
  r.AddTerritoryChange(-3, true);
  EXPECT_EQ(r.territoryLost[0], 3.0f);
  EXPECT_EQ(r.territoryLost[2], 3.0f);
  EXPECT_EQ(r.territoryGained[0], 0.0f);
  EXPECT_EQ(r.territoryTotal, 0);  // not below 0
  EXPECT_EQ(r.dayTerritory, -3);
  EXPECT_EQ(r.hexCount, 0);
  EXPECT_EQ(r.daySpecialHexes, 0);
  // The earlier shortfall is forgotten: the total goes from 0 to 5, not from -1 to 4, while the
  // day's balance is -3 + 5 = 2. With false the hex count is left alone.
  r.AddTerritoryChange(5, false);
  EXPECT_EQ(r.territoryGained[1], 5.0f);
  EXPECT_EQ(r.territoryTotal, 5);
  EXPECT_EQ(r.dayTerritory, 2);
  EXPECT_EQ(r.hexCount, 0);

  r.popTotalArmy = 100.0f;
  // The army figure stops at 0, but the loss counters record the full 250. Index 3 stays untouched
  // while 6 is written, so the losses do not simply fill the whole array.
  r.AddUnitLosses(250.0f);
  EXPECT_EQ(r.popTotalArmy, 0.0f);
  EXPECT_EQ(r.manpowerLosses[0], 250.0f);
  EXPECT_EQ(r.manpowerLosses[2], 250.0f);
  EXPECT_EQ(r.manpowerLosses[3], 0.0f);
  EXPECT_EQ(r.manpowerLosses[6], 250.0f);
  r.AddCombatTotals(1.5f);
  r.AddCombatCounts(2);
  r.AddRemovalCounts(3);
  EXPECT_EQ(r.combatTotals[3], 1.5f);
  EXPECT_EQ(r.combatCounts[2], 2.0f);
  EXPECT_EQ(r.unitsRemoved[0], 3.0f);
}

TEST(RegionValues, BalanceSpendingShares) {
  CWorld world;
  const struct {
    int priority;
    float civ, mil, unemployment;
    float shares[4];
    int largest;
  } rows[] = {
      // Neutral military and jobs: shares a, (1 - a) / 2 and (1 - a) / 6 before normalising.
      {1, 0.5f, 0.65f, 0.1f, {0.25f, 0.5f, 0.25f, 0.5f / 6.0f}, 1},
      // A tie of 0 and 1 goes to 0; 2 does not beat 0 by an equal share.
      {3, 0.2f, 0.65f, 0.1f, {0.4f, 0.4f, 0.4f, 0.2f}, 0},
      // Low military approval moves 0.06 from the priority to share 0; full employment moves 0.05
      // from share 2 to the priority, which cannot fall below 0.02.
      {3, 0.01f, 0.05f, 0.0f, {0.555f, 0.495f, 0.445f, 0.02f}, 0},
  };
  // In the last row the priority share goes 0.01 - 0.06 + 0.05 = 0 and is then raised to 0.02. The
  // floor belongs after both moves; applied between them it would give 0.07.
  for (const auto& c : rows) {
    CRegion r;
    r.spendingPriority = c.priority;
    r.civApproval = c.civ;
    r.milApproval = c.mil;
    r.unemployment = c.unemployment;
    EXPECT_EQ(r.BalanceSpending(world), c.largest);
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k) sum += r.policyShares[k];
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
    // The table holds shares before normalising, so each is divided by their sum. The first row
    // adds up to 1.0833, which turns its 0.5 into about 0.46.
    const float raw = c.shares[0] + c.shares[1] + c.shares[2] + c.shares[3];
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.policyShares[k], c.shares[k] / raw, 1e-6f) << k;
  }
}

TEST(RegionValues, BalanceSpendingCabinetPolitics) {
  CWorld world;
  world.leaders.resize(3);
  // The cabinet's shift is the sum of the politics of its filled posts over 100: (-10 - 5) / 100 =
  // -0.15. Counting the empty third post would make it -0.20.
  world.leaders[1].politics = -10.0f;
  world.leaders[2].politics = -5.0f;
  CRegion r;
  r.spendingPriority = 2;
  r.civApproval = 0.4f;
  r.milApproval = 0.65f;
  r.unemployment = 0.1f;
  // The first number of a row marks the post as filled and the fourth is the leader's index. The
  // third row names leader 2 again, so that a wrongly counted empty post would show in the shares.
  r.confirmed.settingRows[0] = {1, 0, 0, 1, 0, 0, 0};
  r.confirmed.settingRows[1] = {1, 0, 0, 2, 0, 0, 0};
  r.confirmed.settingRows[2] = {0, 0, 0, 2, 0, 0, 0};  // an empty post counts nothing
  // L = -0.15: share 0 = 0.3 - 0.15, share 2 = 0.4 + 0.15; sum 1.1.
  EXPECT_EQ(r.BalanceSpending(world), 2);
  EXPECT_NEAR(r.policyShares[0], 0.15f / 1.1f, 1e-6f);
  EXPECT_NEAR(r.policyShares[2], 0.55f / 1.1f, 1e-6f);
}

class SpendingCommands : public ::testing::Test {
 protected:
  void SetUp() override { BuildCommandWorld(world, 2); }
  CRegion& local() { return *world.PlayerRegion(1); }
  CWorld world;
};

TEST_F(SpendingCommands, SocialRescaleKeepsLevelsAtMostTwo) {
  const float levels[8] = {0.5f, 1.0f, 1.5f, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f};  // mean 1.125
  for (int k = 0; k < 8; ++k) local().working.socialSpending[k] = levels[k];
  // The factor is 1.8 / 1.125 = 1.6: 0.5 becomes 0.8 and 1.0 becomes 1.6, while 1.5 and 2.0 would
  // pass 2 and are cut. What the cut takes away is not spread over the others, so the mean ends at
  // 1.6 and not at the 1.8 asked for.
  local().IssueSocialSpendingCommands(world, 1.8f);
  for (int k = 0; k < 8; ++k) ExpectNear(local().working.socialSpending[k], std::min(levels[k] * 1.8 / 1.125, 2.0));
  // One command is queued per level, and the working levels already hold the new figures while the
  // commands wait.
  EXPECT_EQ(world.commandQueue.Count(), 8);

  // With a mean of 0 there is no factor to scale by, so each level takes the target itself.
  for (float& level : local().working.socialSpending) level = 0.0f;
  local().IssueSocialSpendingCommands(world, 0.7f);
  for (float level : local().working.socialSpending) EXPECT_EQ(level, 0.7f);
}

TEST_F(SpendingCommands, BudgetRescale) {
  RegionState& w = local().working;
  for (float& rate : w.budgetRates) rate = 0.0f;
  w.budgetValue8 = 0.0f;
  local().IssueBudgetRateCommands(world, 0.5f);  // no spending: the defaults scaled
  for (int k = 0; k < 8; ++k) ExpectNear(w.budgetRates[k], kDefaultBudgetRates[k] * 0.5);
  ExpectNear(w.budgetValue8, 0.025);

  const float rates[8] = {0.4f, 0.4f, 0.4f, 0.4f, 0.26f, 0.05f, 0.05f, 0.05f};
  for (int k = 0; k < 8; ++k) w.budgetRates[k] = rates[k];
  w.budgetValue8 = 0.04f;
  // Average 0.4 + 0.01 + 0.15 + 0.04 = 0.6; target 0.9: f = 1.5.
  local().IssueBudgetRateCommands(world, 0.9f);
  // The default rates act as upper limits after scaling. budgetValue8 shows it in numbers: 0.04 x
  // 1.5 = 0.06 is cut to 0.05.
  for (int k = 0; k < 8; ++k) ExpectNear(w.budgetRates[k], std::min(rates[k] * 1.5, double(kDefaultBudgetRates[k])));
  ExpectNear(w.budgetValue8, 0.05);
}

// A region with the figures the hand computations below use.
void FillEconomy(CWorld& world, CRegion& r) {
  world.economy = std::make_unique<WorldEconomyTable>();
  world.economy->wmRelRate = 1.0f;
  world.economy->socAdj = 1.0f;
  world.economy->worldGdpPerHead = 1000.0f;
  world.sessionSettings.difficulty[1] = 2;
  world.header.scale = 1.0f;
  r.status = region_status::kActiveComputer;
  r.population = 1e6f;
  r.refPopulation = 1e6f;
  r.priceIndex = 1.0f;
  r.unemployment = 0.1f;
  r.gdpc = 4000.0f;
  r.gdp = 4e9f;
  r.lifeExp = 50.0f;
  r.envRating = 0.5f;
  r.hexCount = 10;
  r.civApproval = 0.5f;
}

TEST(RegionValues, SocialCostRates) {
  CWorld world;
  CRegion r;
  FillEconomy(world, r);
  // This equals the world's GDP per head, which puts the region level with the world for the base
  // figures.
  r.gdpc = 1000.0f;
  r.UpdateSocialCostRates(world);
  const double expected[8] = {7.8e8, 7e8, 4e8, 150005000.0, 4.2e8, 1.9e8, 1.7e8, 2.25e7};
  for (int k = 0; k < 8; ++k) ExpectNear(r.socialCostRates[k], expected[k]);

  // Higher service levels cost more; above the default a rich treasury pays up to 1.5 times more.
  r.lifeExp = 70.0f;
  // Rate 0 shows the effect of the level alone, a factor of 2 at level 2. Rate 1 is above its
  // default of 0.5, so the factor of the treasury comes on top: sqrt(2) x 1.5.
  r.socialEffects[0] = 2.0f;
  r.socialEffects[1] = 1.0f;
  world.economy->socialDefaults[0] = 5.0f;  // level 2 stays below it
  world.economy->socialDefaults[1] = 0.5f;
  r.treasury = 2e10f;
  r.UpdateSocialCostRates(world);
  ExpectNear(r.socialCostRates[0], 7.8e8 * 2.0);
  ExpectNear(r.socialCostRates[1], 7e8 * std::sqrt(2.0) * 1.5);
  // The higher life expectancy adds a share of the population, 15 / 70 of 1e6 or about 214,286
  // heads, at 0.35 of the GDP per head each.
  ExpectNear(r.socialCostRates[7], 2.25e7 + 15.0 / 70.0 * 1e6 * 0.35 * 1000.0);

  // A human region's social adjustment follows the session's economy level: 0.1 x 4 + 1 - 0.1.
  r.status = region_status::kActiveHuman;
  world.sessionSettings.difficulty[1] = 4;
  r.UpdateSocialCostRates(world);
  ExpectNear(r.socialCostRates[5], 1.9e8 * 1.3);
}

TEST(RegionValues, EconomyTotals) {
  CWorld world;
  CRegion r;
  FillEconomy(world, r);
  RegionState& s = r.confirmed;
  s.budgetRates[0] = 0.16f;
  s.budgetRates[1] = 0.5f;
  s.budgetRates[5] = 0.1f;
  s.socialSpending[0] = 1.0f;
  r.socialCostRates[0] = 1e6f;
  s.stateFlags = state_flags::kWorldMarketMember;
  r.worldIntegrity = 0.5f;
  r.intelligenceYearlyCost = 100.0f;
  r.govType = 3;
  r.milSalaryCostBase = 1000.0f;
  s.milSpendSalary = 1.0f;
  // The totals read this stored scale and do not work it out, so UpdateMilitaryCostScale has to
  // run first for a current figure. Here 72 is put in by hand and comes back as the last term of
  // the expenses.
  s.militaryCostScale = 72.0f;
  float* row = r.productRows[0].word;
  row[1] = 2.0f;
  row[4] = 100.0f;
  row[5] = 3700.0f;
  row[6] = 10.0f;
  row[7] = 20.0f;
  row[14] = 3.0f;
  s.productBlocks[0].word[0] = 0.5f;

  r.ComputeEconomyTotals(world, true);
  // B = (1e6 x 200 + 4e9) x 1.6; f = 1.
  const double b = 6.72e9;
  ExpectNear(s.budgetLines[0], 0.5 * 0.5 * b * 0.9 * 0.16);
  ExpectNear(s.budgetLines[1], 0.5 * 0.5 * b * 0.9 * 0.5);
  ExpectNear(s.budgetLines[5], 0.9 * 0.24 * b * 0.1);
  const double income = 2.4192e8 + 7.56e8 + 1.45152e8;
  ExpectNear(s.incomeTotal, income);
  // Production is word 4 times word 1: 100 x 2.
  ExpectNear(s.productionValue, 200.0);
  ExpectNear(s.consumptionValue, 90.0);  // (3700 - 20 - 3650) x 2 + 3 x 20 x 0.5
  // In order: social spending (1e6 x 1), world market dues (1.5% of 4e9), the yearly intelligence
  // cost (100 x 365), salaries and the military cost scale.
  const double expenses = 1e6 + 6e7 + 36500.0 + 500.0 + 72.0;
  ExpectNear(s.expenseTotal, expenses);
  // Consumption is added to the balance and production is taken off it.
  ExpectNear(s.budgetBalance, income - expenses + 90.0 - 200.0);
  EXPECT_EQ(r.working.incomeTotal, 0.0f);  // the other copy is left alone

  // A poor, populous human region on a high economy level: every factor of the income shrinks.
  r.status = region_status::kActiveHuman;
  world.sessionSettings.difficulty[1] = 3;
  r.gdpc = 500.0f;
  r.refPopulation = 4e8f;
  r.ComputeEconomyTotals(world, true);
  // GDP per head against the world figure: 500 / 1000.
  const double r2 = 0.5;
  double f = (6000.0 - 500.0) / 3000.0;
  f *= 1.0 - (1.0 - std::sqrt(std::sqrt(r2))) * 2.0 * (1.0 - std::sqrt(0.5)) * (1.0 - r2);
  f -= 0.15;
  // The last factor is the fourth root of 250 / 400 for a population of 400 million; the region of
  // one million above takes no such cut.
  const double b2 = (4e8 * 200.0 + 4e9) * (1.8 - 0.6) * std::sqrt(std::sqrt(250.0 / 400.0));
  ExpectNear(s.budgetLines[0], 0.5 * 0.5 * b2 * 0.9 * 0.16 * f);
}

// Regions that data or play bring to zero, or to extremes, still give finite figures.
TEST(RegionValues, BadInputGivesFiniteFigures) {
  const struct {
    float population, gdp, gdpc, treasury, worldGdpPerHead, refPopulation;
  } rows[] = {
      {0, 0, 0, 0, 0, 0},
      {0, 0, -100.0f, -1e12f, 0, 6e7f},   // negative GDP per head against a world figure of 0
      {1e9f, 1e12f, 1e5f, 1e12f, 1e6f, 3e9f},
      {1e6f, 0, 0, 1e12f, 1000.0f, 1e8f},
  };
  for (const auto& c : rows) {
    CWorld world;
    CRegion r;
    FillEconomy(world, r);
    world.economy->worldGdpPerHead = c.worldGdpPerHead;
    r.population = c.population;
    r.gdp = c.gdp;
    r.gdpc = c.gdpc;
    r.treasury = c.treasury;
    r.refPopulation = c.refPopulation;
    // Life expectancy is a divisor in the social cost rates, so 0 is the hard case.
    r.lifeExp = 0.0f;
    for (int k = 0; k < 8; ++k) r.socialEffects[k] = 1.0f;  // above defaults of 0
    for (float& rate : r.confirmed.budgetRates) rate = 0.5f;
    // The order matters: the totals add up costs built from the rates and the scale that these two
    // calls write, so an infinity or NaN from either would reach the balance.
    r.UpdateSocialCostRates(world);
    r.UpdateMilitaryCostScale(true);
    r.ComputeEconomyTotals(world, true);
    for (float v : r.socialCostRates) EXPECT_TRUE(std::isfinite(v));
    for (float v : r.confirmed.budgetLines) EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(std::isfinite(r.confirmed.budgetBalance)) << c.gdpc << " " << c.refPopulation;
    EXPECT_TRUE(std::isfinite(r.GetProductShortfallRatio(world, 3)));
  }
}

// The figures of the end of day come out bit for bit alike on every simulation thread.
TEST(RegionValues, FiguresAreAlikeOnEverySimulationThread) {
  auto compute = [](std::vector<uint8_t>& image) {
    // The rounding mode belongs to the thread, so each thread has to set it for itself before
    // computing.
    platform::SetGameFloatMode();
    CWorld world;
    auto region = std::make_unique<CRegion>();
    FillEconomy(world, *region);
    // Uneven figures make the results inexact, so that a difference in rounding would show in the
    // stored bits.
    region->gdpc = 2345.6f;
    region->refPopulation = 7.7e7f;
    region->treasury = 3.3e10f;
    for (int k = 0; k < 8; ++k) {
      region->socialEffects[k] = 0.3f + 0.2f * static_cast<float>(k);
      region->confirmed.budgetRates[k] = 0.07f * static_cast<float>(k + 1);
      region->confirmed.socialSpending[k] = 0.9f;
    }
    region->UpdateSocialCostRates(world);
    region->ComputeEconomyTotals(world, true);
    image.resize(kRegionImageSize);
    // Comparing the stored image covers the fields it holds without naming them. The span has a
    // fixed size, so the vector must be resized before it.
    region->StoreImage(std::span<uint8_t, kRegionImageSize>(image.data(), kRegionImageSize));
  };
  std::vector<uint8_t> first, second;
  std::thread a(compute, std::ref(first));
  a.join();
  std::thread b(compute, std::ref(second));
  b.join();
  EXPECT_EQ(first, second);
}

}  // namespace region_values_test
