// The supranational region's day: chance events fall on the same days in every run of the same
// session, membership is reviewed, and its offers draw indexes inside their tables.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "regions/neutral_region_offers.h"
#include "world_day_world.h"

namespace neutral_region_day_test {

constexpr int kRegions = 4;

// A world where chance events are frequent: low social effects, large stocks, a large GDP.
void BuildEventfulWorld(CWorld& world, uint32_t sessionRandom, uint8_t frequency) {
  BuildWorldDayWorld(world, kRegions);
  world.sessionSettings.sessionRandom = sessionRandom;
  world.sessionSettings.randomEvents = frequency;
  for (int number = 1; number <= kRegions; ++number) {
    CRegion& region = *world.PlayerRegion(number);
    for (float& effect : region.socialEffects) effect = 0.0f;
    for (int p = 0; p < kWorldDayProducts; ++p) region.productRows[p].word[product_row::kStock] = 3.3e7f;
    region.gdp = 1e13f;
  }
}

// The days (and regions) on which the neutral region's day changed a region's stocks or money.
std::vector<std::pair<int, int>> EventDays(uint32_t sessionRandom, uint8_t frequency, int days) {
  CWorld world;
  BuildEventfulWorld(world, sessionRandom, frequency);
  std::vector<std::pair<int, int>> found;
  for (int day = 0; day < days; ++day) {
    std::vector<RegionRecord> before;
    for (int number = 1; number <= kRegions; ++number) before.push_back(*world.PlayerRegion(number));
    RunNeutralRegionDay(world, *world.placeholderRegion);
    for (int number = 1; number <= kRegions; ++number) {
      const CRegion& region = *world.PlayerRegion(number);
      const RegionRecord& old = before[static_cast<size_t>(number - 1)];
      bool changed = region.treasury != old.treasury || region.domSubsidyRating != old.domSubsidyRating;
      for (int p = 0; p < kWorldDayProducts; ++p)
        changed |= region.productRows[p].word[product_row::kStock] != old.productRows[p].word[product_row::kStock];
      if (changed) found.emplace_back(day, number);
    }
    world.gameState.currentTick += 1440;
    world.gameState.batchCounter += 1;
  }
  return found;
}

TEST(NeutralRegionDay, ChanceEventsFallOnTheSameDaysInTwoRuns) {
  const auto first = EventDays(0x1234567u, 20, 400);
  const auto second = EventDays(0x1234567u, 20, 400);
  EXPECT_EQ(first, second);
  EXPECT_GE(first.size(), 10u);
  // Another session draws other days.
  EXPECT_NE(EventDays(0x7654321u, 20, 400), first);
  // Frequency 0 switches them off.
  EXPECT_TRUE(EventDays(0x1234567u, 0, 400).empty());
}

TEST(NeutralRegionDay, NothingHappensOnTheFirstDay) {
  CWorld world;
  BuildEventfulWorld(world, 1, 255);
  world.gameState.batchCounter = 0;
  const float money = world.PlayerRegion(1)->treasury;
  const float stock = world.PlayerRegion(1)->productRows[0].word[product_row::kStock];
  RunNeutralRegionDay(world, *world.placeholderRegion);
  EXPECT_EQ(world.PlayerRegion(1)->treasury, money);
  EXPECT_EQ(world.PlayerRegion(1)->productRows[0].word[product_row::kStock], stock);
}

TEST(NeutralRegionDay, AMemberWithoutIntegrityIsExpelledWhenTheSessionAllowsIt) {
  for (const bool allowed : {false, true}) {
    CWorld world;
    BuildWorldDayWorld(world, 3);
    if (allowed) world.sessionSettings.setupFlags |= session_setup::kUnExpulsion;
    CRegion& region = *world.PlayerRegion(2);
    region.worldIntegrity = 0.01f;
    region.confirmed.stateFlags |= state_flags::kWorldMarketMember;
    region.working.stateFlags |= state_flags::kWorldMarketMember;
    auto loan = std::make_unique<CLoans>();
    loan->rec.status = loan_status::kOpen;
    loan->rec.debtor = 0;
    loan->rec.creditor = 2;
    CLoans* owed = world.AddLoan(std::move(loan));
    RunNeutralRegionDay(world, *world.placeholderRegion);
    EXPECT_EQ((region.confirmed.stateFlags & state_flags::kWorldMarketMember) == 0, allowed);
    EXPECT_EQ((region.working.stateFlags & state_flags::kWorldMarketMember) == 0, allowed);
    EXPECT_EQ(owed->rec.status == loan_status::kClosed, allowed);
  }
}

TEST(NeutralRegionDay, AnOfferIndexFromANegativeTreasuryStaysInTheTable) {
  CWorld world;
  BuildWorldDayWorld(world, 3);
  // Four technologies; only technology 1 can be offered.
  world.techs.resize(4);
  world.gameState.techCount = 4;
  for (TechRecord& tech : world.techs) tech.category = 2;
  TechRecord& offered = world.techs[1];
  const uint32_t lowestBit = 1;  // the lowest bit of the float's first byte
  std::memcpy(&offered.value52, &lowestBit, sizeof lowestBit);
  offered.cost = 1.0f;
  offered.time = 1000.0f;
  CRegion& region = *world.PlayerRegion(1);
  region.domSubsidyRating = 1.0f;
  region.worldIntegrity = 1.0f;
  // int(-3e5 x 1e-5) = -3: its remainder by 4 is -3 in C++; the offer takes 1.
  region.treasury = -3e5f;
  const uint32_t u = 2;  // u mod 10 = 2, u mod 1000 below 500
  const NeutralOffers offers = MakeNeutralRegionOffers(world, *world.placeholderRegion, region, 1, u);
  ASSERT_TRUE(offers.technology.has_value());
  EXPECT_EQ(offers.technology->index, 1);
  EXPECT_EQ(offers.technology->kind, kOfferWithoutPrice);

  // With money the same technology is offered at a price.
  region.treasury = 1.30015e9f;  // int(13001.5) mod 4 = 1
  const NeutralOffers paid = MakeNeutralRegionOffers(world, *world.placeholderRegion, region, 1, u);
  ASSERT_TRUE(paid.technology.has_value());
  EXPECT_EQ(paid.technology->index, 1);
  EXPECT_EQ(paid.technology->kind, kOfferWithPrice);
  EXPECT_FLOAT_EQ(paid.technology->price, 500.0f);
}

TEST(NeutralRegionDay, CreditGoesToAMemberShortOfMoney) {
  CWorld world;
  BuildWorldDayWorld(world, 3);
  CRegion& region = *world.PlayerRegion(1);
  region.domSubsidyRating = 1.0f;
  region.worldIntegrity = 0.5f;
  region.treasury = 0;
  // p = (day + u) mod 12 = 11 with u mod 1000 below 500; a region spending little on its forces,
  // building and research accepts credit whatever the low bits of u.
  uint32_t u = 0;
  while ((world.gameState.currentDay + u) % 12 != 11) ++u;
  const NeutralOffers offers = MakeNeutralRegionOffers(world, *world.placeholderRegion, region, 1, u);
  ASSERT_TRUE(offers.credit.has_value());
  EXPECT_EQ(offers.credit->item, NeutralOffer::Item::kMoney);
  EXPECT_FLOAT_EQ(offers.credit->quantity, 0.5f * 6e9f);
  EXPECT_EQ(offers.credit->duration, kCreditDuration);
}

}  // namespace neutral_region_day_test
