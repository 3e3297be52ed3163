// The world market's day: the regions offer their surplus and ask for what they lack, the market
// sells and buys in proportion to what it holds, and each product's price follows supply and demand
// within bounds set by its full cost.
#include <algorithm>

#include "regions/world_day_constants.h"
#include "regions/world_day_passes.h"
#include "regions/world_market_record.h"
#include "world/region.h"
#include "world/world.h"

namespace {

using namespace product_row;

// Settings words of a product block (commands 51 to 68).
constexpr int kBlockExtraWanted = 7;
// The highest price at which the region buys its extra amount; the next limit does the same for
// its own wants.
constexpr int kBlockBuyLimit = 8;
constexpr int kBlockNeedLimit = 9;

// A skipped product is left out of offers, trades and price changes alike, so its price stands
// still.
bool SkipsProduct(const CWorld& world, int p) {
  return p == kElectricityProduct && (world.sessionSettings.setupFlags & session_setup::kNoElecSale) != 0;
}

// Returns a reference, so callers change the stock through it.
float& Stock(RegionProductRow& row) { return row.word[kStock]; }

// A region with a parent hands its surplus above a week's demand to the parent.
void HandSurplusToParent(CWorld& world, CRegion& region, int p) {
  if (region.parentRegion == 0) return;
  CRegion* parent = world.FindRegionById(region.parentRegion);
  // A region that is its own parent has nobody to hand goods to.
  if (parent == nullptr || parent == &region) return;
  RegionProductRow& row = region.productRows[p];
  if (!(row.word[kProduction] > row.word[kTotalDemand])) return;
  // One week of the yearly demand stays behind: with a demand of 5200 and a stock of 180, 100 is
  // kept and 80 goes to the parent.
  const float surplus = Stock(row) - row.word[kTotalDemand] / 52.0f;
  if (!(surplus > 0.0f)) return;
  RegionProductRow& to = parent->productRows[p];
  Stock(row) -= surplus;
  Stock(to) += surplus;
  // In the market pass, traded amounts count goods leaving a region as positive and goods arriving
  // as negative.
  to.word[kTradedAmount] -= surplus;
  row.word[kTradedAmount] += surplus;
}

// Adds one region's offer and wants to the product's totals. The price conditions match those in
// Sell and Buy, and the price doesn't move until all trading is done, so what is counted here is
// what can trade later.
void NoteOfferAndDemand(CRegion& region, int p, WorldMarketRow& market) {
  const RegionProductRow& row = region.productRows[p];
  const ProductBlock& block = region.confirmed.productBlocks[p];
  const float price = market.price;
  if (price >= row.word[kCost]) market.supply += row.word[kOffered];
  if (block.word[kBlockNeedLimit] >= price) market.demand += row.word[kWanted];
  // Extra purchases count only as far as the money reaches: a treasury of 500 at a price of 20
  // covers 25 units, even if 40 are wanted. The price test also prevents a division by zero.
  if (block.word[kBlockBuyLimit] >= price && region.treasury > 0.0f && price > 0.0f)
    market.demand += std::min(region.treasury / price, block.word[kBlockExtraWanted]);
}

void Sell(CRegion& region, CRegion& market, int p, const WorldMarketRow& w) {
  RegionProductRow& row = region.productRows[p];
  const float price = w.price;
  if (!(price >= row.word[kCost] && row.word[kOffered] > 0.0f && w.sellRatio > 0.0f)) return;
  // The region sells only the share the market takes: a ratio of 0.5 on 200 offered at a price of
  // 3 moves 100 units for 300.
  const float q = w.sellRatio * row.word[kOffered];
  const float v = price * q;
  region.dayMarketSales += v;
  region.treasury += v;
  row.word[kOffered] -= q;
  // Remnants are dropped, so an offer below 10 or a stock below 2 doesn't linger.
  if (row.word[kOffered] < 10.0f) row.word[kOffered] = 0.0f;
  Stock(row) -= q;
  if (Stock(row) < 2.0f) Stock(row) = 0.0f;
  row.word[kTradedAmount] += q;
  row.word[kTradedValue] += v;
  RegionProductRow& marketRow = market.productRows[p];
  market.dayMarketPurchases += v;
  market.treasury -= v;
  Stock(marketRow) += q;
  marketRow.word[kTradedAmount] -= q;
  marketRow.word[kTradedValue] -= v;
}

// Own wants are served first and extra purchases use the money left. With a ratio of 0.5, a price
// of 10 and a treasury of 300, 40 wanted units give 20 for 200; 60 extra units would give 30, but
// the remaining 100 buys 10.
void Buy(CRegion& region, CRegion& market, int p, const WorldMarketRow& w) {
  RegionProductRow& row = region.productRows[p];
  ProductBlock& block = region.confirmed.productBlocks[p];
  const float price = w.price;
  if (!(region.treasury > 0.0f && price > 0.0f)) return;
  if (!(block.word[kBlockBuyLimit] >= price || block.word[kBlockNeedLimit] >= price)) return;
  if (!(block.word[kBlockExtraWanted] + row.word[kWanted] > 0.0f && w.buyRatio > 0.0f)) return;
  float bought = 0.0f;
  float paid = 0.0f;
  if (block.word[kBlockNeedLimit] >= price) {
    const float q = std::min(w.buyRatio * row.word[kWanted], region.treasury / price);
    region.treasury -= price * q;
    bought += q;
    paid += price * q;
  }
  if (region.treasury > 0.0f && block.word[kBlockBuyLimit] >= price) {
    const float q = std::min(w.buyRatio * block.word[kBlockExtraWanted], region.treasury / price);
    region.treasury -= price * q;
    // The extra amount is a standing order in the region's settings, so what was bought is taken
    // off it.
    block.word[kBlockExtraWanted] -= q;
    bought += q;
    paid += price * q;
  }
  region.dayMarketPurchases += paid;
  Stock(row) += bought;
  row.word[kTradedAmount] -= bought;
  row.word[kTradedValue] -= paid;
  RegionProductRow& marketRow = market.productRows[p];
  market.dayMarketSales += paid;
  market.treasury += paid;
  Stock(marketRow) -= bought;
  marketRow.word[kTradedAmount] += bought;
  marketRow.word[kTradedValue] += paid;
}

// The market takes offers up to seven times the day's demand plus 1% of supply, as a share of all
// goods at hand. With supply 100, demand 10 and stock 300, the sell ratio is 71 / 400 = 0.1775.
// Buyers share stock and supply: demand 800 gives 400 / 800 = 0.5. Totals below 1 give a ratio of
// 1 and avoid dividing by almost nothing.
void SetRatios(WorldMarketRow& w, float marketStock) {
  const float s = w.supply;
  const float d = w.demand;
  w.sellRatio = s >= 1.0f ? std::min(1.0f, (d * 7.0f + s * 0.01f) / (marketStock + s)) : 1.0f;
  w.buyRatio = d >= 1.0f ? std::min(1.0f, (marketStock + s) / d) : 1.0f;
}

void ClearSmallStock(float& stock) {
  // This also lifts a negative stock to 0, which can arise because buyers are promised the full
  // supply while the market may take only part of it.
  if (stock < 2.0f) stock = 0.0f;
}

void MovePriceAndReserve(const WorldEconomyTable& economy, WorldMarketRow& w, float& stock) {
  const float s = w.supply;
  const float d = w.demand;
  float price = w.price;
  w.previousPrice = price;
  // The steps multiply. With price 100, demand 50, stock 200 and supply 30, demand is below stock
  // (99) and supply below demand (99.99).
  price *= d > stock ? 1.02f : 0.99f;
  if (s > stock + d) price *= 0.995f;
  price *= s > d ? 0.995f : 1.01f;
  if (w.margin * w.fullCost > price) price *= 1.015f;
  // The upper bound is never allowed below the floor, as std::clamp requires; the ceiling falls
  // under it when wealth is below 0.125.
  price = std::clamp(price, WorldPriceFloor(w), std::max(WorldPriceFloor(w), WorldPriceCeiling(economy, w)));
  w.price = price;
  ClearSmallStock(stock);
  // A glut moves a tenth of the stock into the reserve, unless the reserve already covers 200
  // times the day's demand. The reserve is raised first, while the stock is still whole.
  if (w.sellRatio < 0.95f && d * 200.0f > w.reserve) {
    w.reserve += stock * 0.1f;
    stock *= 0.9f;
  }
  // In a shortage, 1% of the reserve returns to the stock: a reserve of 5000 releases 50.
  if (w.buyRatio < 0.9f) {
    stock += w.reserve * 0.01f;
    w.reserve *= 0.99f;
  }
  ClearSmallStock(stock);
}

}  // namespace

float WorldPriceFloor(const WorldMarketRow& row) { return row.fullCost * 0.5f; }

float WorldPriceCeiling(const WorldEconomyTable& economy, const WorldMarketRow& row) {
  // A world without its base GDP per head keeps the ceiling at four times the full cost.
  const float wealth = economy.gdpcBase > 0.0f ? economy.worldGdpPerHead / economy.gdpcBase : 1.0f;
  // With a full cost of 10 and a GDP per head 1.5 times the base, the ceiling is 60.
  return row.fullCost * 4.0f * wealth;
}

void UpdateWorldMarket(CWorld& world) {
  CRegion* market = world.placeholderRegion;
  if (world.economy == nullptr || market == nullptr) return;
  WorldEconomyTable& economy = *world.economy;
  const int last = world.HighestSlot();
  // The totals build up over the regions, so they must start each day at 0.
  for (int p = 0; p < kTradedProductCount; ++p) economy.rows[p].supply = economy.rows[p].demand = 0.0f;
  for (int number = 1; number <= last; ++number) {
    CRegion* region = world.PlayerRegion(number);
    if (!RegionIsActive(region, false)) continue;
    for (int p = 0; p < kTradedProductCount; ++p) {
      if (SkipsProduct(world, p)) continue;
      HandSurplusToParent(world, *region, p);
      NoteOfferAndDemand(*region, p, economy.rows[p]);
    }
  }
  // The ratios need the totals of all regions, so they are set between the two loops and stay
  // fixed while trading.
  for (int p = 0; p < kTradedProductCount; ++p) SetRatios(economy.rows[p], Stock(market->productRows[p]));
  for (int number = 1; number <= last; ++number) {
    CRegion* region = world.PlayerRegion(number);
    if (!RegionIsActive(region, false)) continue;
    for (int p = 0; p < kTradedProductCount; ++p) {
      if (SkipsProduct(world, p)) continue;
      // Selling comes first, so the proceeds can pay for purchases on the same day. Lower product
      // numbers draw on the treasury first.
      Sell(*region, *market, p, economy.rows[p]);
      Buy(*region, *market, p, economy.rows[p]);
      RegionProductRow& row = region->productRows[p];
      // A region can't go on offering more than it still has in stock.
      row.word[kOffered] = std::min(row.word[kOffered], Stock(row));
    }
  }
  for (int p = 0; p < kTradedProductCount; ++p) {
    if (SkipsProduct(world, p)) continue;
    MovePriceAndReserve(economy, economy.rows[p], Stock(market->productRows[p]));
  }
}
