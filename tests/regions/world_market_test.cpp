// The world market's day: prices within their bounds under every pressure, and who trades.
#include <gtest/gtest.h>

#include "regions/world_market_record.h"
#include "world_day_world.h"

namespace world_market_test {

using namespace product_row;

// Each test builds a three-region world with BuildWorldDayWorld, adjusts it, runs
// UpdateWorldMarket and reads back prices, treasuries and day totals. SetTrade makes region 1 the
// seller and region 2 the buyer of one product, while the placeholder region stands between them
// as the market with its own stock and money. Adjustments must follow the build, because the build
// sets stocks, treasuries and prices (120 for a row) itself.
constexpr int kProduct = 4;

// Region 1 offers `offered` of the product at cost `cost`; region 2 wants `wanted` and may pay up
// to `limit`.
void SetTrade(CWorld& world, float offered, float cost, float wanted, float limit) {
  CRegion& seller = *world.PlayerRegion(1);
  seller.productRows[kProduct].word[kOffered] = offered;
  seller.productRows[kProduct].word[kCost] = cost;
  CRegion& buyer = *world.PlayerRegion(2);
  buyer.productRows[kProduct].word[kWanted] = wanted;
  // The limit goes into the confirmed product block, unlike the wanted amount, which goes into the
  // product row.
  buyer.confirmed.productBlocks[kProduct].word[9] = limit;
}

TEST(WorldMarket, PricesStayWithinTheirBoundsUnderEveryPressure) {
  const struct {
    const char* name;
    float offered, wanted, marketStock, gdpPerHead;
  } cases[] = {
      {"demand far above supply", 0, 1e7f, 0, 1000},
      {"supply far above demand", 1e7f, 0, 1e8f, 1000},
      {"no trade at all", 0, 0, 0, 1000},
      {"a poor world: the ceiling below the floor", 0, 1e7f, 0, 10},
  };
  for (const auto& c : cases) {
    CWorld world;
    BuildWorldDayWorld(world, 3);
    world.economy->worldGdpPerHead = c.gdpPerHead;
    world.placeholderRegion->productRows[kProduct].word[kStock] = c.marketStock;
    // Taken after the build, which replaces the economy table; a reference from before it would
    // dangle.
    const WorldMarketRow& row = world.economy->rows[kProduct];
    for (int day = 0; day < 400; ++day) {
      // Offer, demand and the buyer's money are set again each day, so the same pressure lasts all
      // 400 days whatever the last update used up.
      SetTrade(world, c.offered, 0, c.wanted, 1e9f);
      world.PlayerRegion(2)->treasury = 1e15f;
      UpdateWorldMarket(world);
      const float floor = WorldPriceFloor(row);
      // In the poor world the ceiling can lie below the floor; the floor then wins, and the two
      // checks together demand a price equal to it.
      const float ceiling = std::max(floor, WorldPriceCeiling(*world.economy, row));
      ASSERT_GE(row.price, floor) << c.name << " day " << day;
      ASSERT_LE(row.price, ceiling) << c.name << " day " << day;
    }
  }
}

TEST(WorldMarket, PriceRisesUnderDemandAndFallsUnderSupply) {
  CWorld world;
  BuildWorldDayWorld(world, 3);
  world.placeholderRegion->productRows[kProduct].word[kStock] = 0;
  SetTrade(world, 0, 0, 1e7f, 1e9f);
  UpdateWorldMarket(world);
  EXPECT_GT(world.economy->rows[kProduct].price, 120.0f);

  // Building again puts the price back to 120, so the fall is measured from the same start as the
  // rise.
  BuildWorldDayWorld(world, 3);
  world.placeholderRegion->productRows[kProduct].word[kStock] = 1e8f;
  SetTrade(world, 1e7f, 0, 0, 0);
  UpdateWorldMarket(world);
  EXPECT_LT(world.economy->rows[kProduct].price, 120.0f);
}

TEST(WorldMarket, ARegionWithoutMoneyOrAboveThePriceDoesNotTrade) {
  const struct {
    const char* name;
    float buyerTreasury, sellerCost;
    // The two sides are judged apart because both deal with the market: its 1e6 of stock serves
    // the buyer when region 1 does not sell, and its treasury pays the seller when region 2 cannot
    // buy.
    bool buys, sells;
  } cases[] = {
      {"both trade", 1e9f, 50, true, true},
      {"the buyer has no money", 0, 50, false, true},
      {"the buyer is in debt", -1e9f, 50, false, true},
      {"the seller's cost is above the price", 1e9f, 500, true, false},
  };
  for (const auto& c : cases) {
    CWorld world;
    BuildWorldDayWorld(world, 3);
    SetTrade(world, 1000, c.sellerCost, 1000, 1e9f);
    world.PlayerRegion(2)->treasury = c.buyerTreasury;
    const float sellerMoney = world.PlayerRegion(1)->treasury;
    const float buyerStock = world.PlayerRegion(2)->productRows[kProduct].word[kStock];
    UpdateWorldMarket(world);
    const CRegion& seller = *world.PlayerRegion(1);
    const CRegion& buyer = *world.PlayerRegion(2);
    EXPECT_EQ(seller.treasury > sellerMoney, c.sells) << c.name;
    EXPECT_EQ(seller.dayMarketSales > 0, c.sells) << c.name;
    EXPECT_EQ(buyer.productRows[kProduct].word[kStock] > buyerStock, c.buys) << c.name;
    EXPECT_FLOAT_EQ(buyer.treasury, c.buyerTreasury - buyer.dayMarketPurchases) << c.name;
    EXPECT_EQ(buyer.dayMarketPurchases > 0, c.buys) << c.name;
    // The market's money moves by what it bought and sold.
    EXPECT_FLOAT_EQ(world.placeholderRegion->treasury, 1e12f + buyer.dayMarketPurchases - seller.dayMarketSales)
        << c.name;
  }
}

TEST(WorldMarket, ElectricityStaysOutWhenItsSaleIsOff) {
  CWorld world;
  BuildWorldDayWorld(world, 3);
  world.sessionSettings.setupFlags |= session_setup::kNoElecSale;
  world.PlayerRegion(1)->productRows[7].word[kOffered] = 1000;
  UpdateWorldMarket(world);
  // Both values are compared exactly: with the flag set, the offer of 1000 and the starting price
  // of 120 must not move at all.
  EXPECT_EQ(world.PlayerRegion(1)->productRows[7].word[kOffered], 1000);
  EXPECT_EQ(world.economy->rows[7].price, 120.0f);
}

}  // namespace world_market_test
