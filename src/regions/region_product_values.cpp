// How a region's product stands against the world market, for the screens and the economy.
#include <algorithm>

#include "world/region.h"
#include "world/world.h"

namespace {

constexpr uint32_t kTradeShortFlags = 0x3;
constexpr float kHighestShortfallRatio = 3.0f;

// Returns null without an economy or for a product number out of range; the functions below turn
// that into a 0 result.
const WorldMarketRow* MarketRow(const CWorld& world, int p) {
  if (!world.economy || p < 0 || p >= kProductCount) return nullptr;
  return &world.economy->rows[p];
}

}  // namespace

float CWorld::GetProductPriceFactor(int p) const {
  const WorldMarketRow* row = MarketRow(*this, p);
  return row != nullptr ? 2.0f * std::max(row->price, row->fullCost) : 0.0f;
}

// Grades a product from 0 to 4. Codes 0 and 1 apply when either short flag is set, and 2 to 4
// otherwise, rising with the market price.
int CRegion::GetProductStatus(const CWorld& world, int p) const {
  const WorldMarketRow* market = MarketRow(world, p);
  if (market == nullptr) return 0;
  const RegionProductRow& row = productRows[p];
  const float availability = market->buyRatio;
  if ((row.flags & kTradeShortFlags) != 0) {
    if (availability >= 0.1f) return 1;
    // With little on the market, a stock of at least half the total demand still earns a 1.
    return row.word[product_row::kTotalDemand] * 0.5f <= row.word[product_row::kStock] ? 1 : 0;
  }
  if (availability <= 0.8f) return 2;
  const float base = row.word[product_row::kPrice];
  // The larger limit is tested first. For a base of 100, a market price of 210 gives 4, 150 gives
  // 3 and 110 gives 2.
  if (market->price > 2.0f * base) return 4;
  if (market->price > 1.2f * base) return 3;
  return 2;
}

float CRegion::GetProductShortfallRatio(const CWorld& world, int p) const {
  const WorldMarketRow* market = MarketRow(world, p);
  if (market == nullptr) return 0.0f;
  const float base = productRows[p].word[product_row::kPrice];
  // A row without a price of its own pays the most the ratio allows.
  if (!(base > 0.0f)) return kHighestShortfallRatio;
  // The base is among the candidates, so the ratio never falls below 1.1. A base of 100 against a
  // highest price of 150 gives 1.65.
  const float ratio = 1.1f * std::max({market->price, market->fullCost, base}) / base;
  return std::min(ratio, kHighestShortfallRatio);
}
