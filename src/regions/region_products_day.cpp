// The daily update of a region's product rows: output and prices, consumer demand, stocks and
// trade offers, and the day's consumption with its shortage news.
#include <algorithm>
#include <bit>
#include <mutex>

#include "platform/float_mode.h"
#include "regions/economy_inputs.h"
#include "regions/economy_math.h"
#include "world/session_settings.h"

namespace {

using economy::Divide;
using economy::kDayFactor;
using economy::kProducts;
using economy::Sqrt;

namespace word = product_row;
// These index the words of a product row, except kOrderedAmount, kCostBlockWord, kSellRatio and
// kBuyFlag, which index a product block. The same number can appear in both sets, as 9 does, so a
// constant must not be used on the other kind.
constexpr int kShare = 2;
constexpr int kSecondaryOutput = 9;
constexpr int kTertiaryOutput = 10;
constexpr int kOrderedAmount = 5;  // block word: amount ordered for sale today
constexpr int kCostBlockWord = 6;
constexpr int kSellRatio = 3;
constexpr int kBuyFlag = 9;
constexpr int kDemandBase = 7;
constexpr int kConsumption = 5;
constexpr int kShownConsumption = 6;
constexpr int kPreviousNeeded = 8;
constexpr int kCarriedDemand = 51;
constexpr int kCarriedConsumption = 52;
constexpr int kOutputShare = 48;
constexpr int kProductionShare = 47;
constexpr int kSecondaryShare = 50;
constexpr int kTertiaryShare = 49;
constexpr int kInputShares = 33;  // words 33..43: input of product k per unit

constexpr int kElectricity = 7;  // keeps no stock beyond a day; its sale is a session option
constexpr float kSmallestStock = 2.0f;
constexpr float kSmallestOffer = 10.0f;
constexpr uint32_t kConsumptionNotCovered = 0x4;

constexpr int kShortageEvent = 283;
constexpr int kShortageSevere = 111;
constexpr int kShortageAllied = 287;
constexpr int kShortageOwn = 112;
constexpr int kShortageMild = 110;

float& Word(RegionProductRow& row, int k) { return row.word[k]; }

}  // namespace

// Works through each product in turn: output from productivity and ratings, then the region's own
// price, then the unit cost, and last a pull of both towards a higher market price.
void CRegion::UpdateProductRows(const CWorld& world) {
  const RegionState& state = confirmed;
  // The weights 2, 57 and 1 make up 60, so efficiency follows spending slowly.
  prodEfficiency = ((Sqrt(state.socialSpending[2] + 0.1f) - 0.2f) * 2.0f + prodEfficiency * 57.0f + productionBase) / 60.0f;
  const WorldEconomyTable& table = *world.economy;
  const float gdpcRoot = economy::Root4(Divide(gdpc, table.gdpcBase, 0.0f));
  const float priceRoot = economy::Root4(priceIndex);
  for (int p = 0; p < kProducts; ++p) {
    ProductBlock& block = confirmed.productBlocks[p];
    block.word[0] = std::max(block.word[0], 0.01f);
    float c = economy::Coefficient(world, *this, 66 + p);
    if (p >= 8) c = economy::Coefficient(world, *this, 0) * c;
    const WorldMarketRow& market = economy::MarketRow(world, p);
    const float base = (Sqrt(stability) * productionBase * 2.0f * c + prodEfficiency * c + productionBase * c +
                        stability * 0.5f + techLevel * 0.01f) *
                       0.2f * market.nodeProduction * economy::Coefficient(world, *this, 54 + p);
    RegionProductRow& row = productRows[p];
    Word(row, kShare) = Word(row, kOutputShare) * base;
    // Output never buys more than the whole GDP at today's price.
    const float value = Word(row, word::kPrice) * Word(row, kShare);
    // The price used here is the one from before this pass, because the new one is set further
    // down. With a gdp of 100 and a value of 400, r is 0.25, and it scales all four output words
    // alike so that their proportions stay.
    const float r = value > gdp ? Divide(gdp, value, 0.0f) : 1.0f;
    Word(row, kShare) *= r;
    Word(row, word::kProduction) = Word(row, kProductionShare) * base * r;
    Word(row, kSecondaryOutput) = Word(row, kSecondaryShare) * base * r;
    Word(row, kTertiaryOutput) = Word(row, kTertiaryShare) * base * r;

    float price = gdpcRoot * priceRoot * market.baseCost * economy::Government(*this, 0);
    if (p >= 8) price *= economy::Coefficient(world, *this, 1);
    Word(row, word::kPrice) = price;

    const float q = Word(row, word::kProduction) * kDayFactor;
    if (q > 0.0f) {
      float inputs = 0.0f;
      // Products with a lower number already carry the unit cost set in this pass, while the rest
      // still hold the earlier one. The order of the loop therefore affects the result.
      for (int k = 0; k < kProducts; ++k) inputs += productRows[k].word[word::kUnitCost] * Word(row, kInputShares + k);
      Word(row, word::kUnitCost) = Divide(price * q + inputs, q, std::max(price, market.fullCost));
    } else {
      // Without output there is nothing to spread inputs over, so the cost is the higher of the
      // region's price and the market's full cost.
      Word(row, word::kUnitCost) = std::max(price, market.fullCost);
    }
    if (market.price > Word(row, word::kUnitCost)) {
      // Closes three quarters of the gap to the market. A unit cost of 8 against a market price of
      // 12 rises by 3 to 11, and the price rises by the same 3, which keeps the difference between
      // them.
      const float rise = 0.75f * (market.price - Word(row, word::kUnitCost));
      Word(row, word::kPrice) += rise;
      Word(row, word::kUnitCost) += rise;
    }
  }
}

void CRegion::UpdateStocks(const CWorld& world) {
  const bool noElectricitySale = (world.sessionSettings.setupFlags & session_setup::kNoElecSale) != 0;
  // Held for the whole loop, because each product also writes to its working block.
  std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
  for (int p = 0; p < kProducts; ++p) {
    RegionProductRow& row = productRows[p];
    ProductBlock& block = confirmed.productBlocks[p];
    const float marketPrice = economy::MarketRow(world, p).price;
    float& stock = Word(row, word::kStock);
    stock += Word(row, word::kProduction) * kDayFactor;
    if (stock < kSmallestStock) stock = 0.0f;

    float& offered = Word(row, word::kOffered);
    // The ordered amount moves into the offer and is then cleared in both copies; left in place,
    // it would be added again on the next day.
    offered += block.word[kOrderedAmount];
    if (offered < kSmallestOffer) offered = 0.0f;
    block.word[kOrderedAmount] = 0.0f;
    working.productBlocks[p].word[kOrderedAmount] = 0.0f;
    Word(row, word::kCost) = block.word[kCostBlockWord];
    Word(row, word::kWanted) = 0.0f;

    if (!(p == kElectricity && noElectricitySale)) {
      const float production = Word(row, word::kProduction);
      const float demand = Word(row, word::kTotalDemand);
      // Production and demand are yearly figures, so the surplus is cut to a day before the sell
      // ratio takes its part. A region that does not sell may still buy, if its buy flag is set.
      if (production > demand && block.word[kSellRatio] > 0.0f) {
        const float surplus = (production - demand) * kDayFactor * block.word[kSellRatio];
        offered += surplus;
        dayOfferedSurplusValue += surplus * marketPrice;
      } else if (block.word[kBuyFlag] > 0.0f) {
        float& wanted = Word(row, word::kWanted);
        // Goods other than electricity are bought up to 0.007 of the yearly demand, about two and
        // a half days of it. A demand of 100,000 with 300 in stock asks for 700 - 300 = 400.
        wanted = p == kElectricity ? (demand - productRows[kElectricity].word[word::kProduction]) * kDayFactor * 1.01f
                                   : std::max(0.0f, demand * 0.007f - stock);
        dayWantedPurchaseValue += wanted * marketPrice;
      }
    }
    block.word[kCostBlockWord] = Word(row, word::kCost);
    // The confirmed cost replaces whatever the working copy held.
    working.productBlocks[p].word[kCostBlockWord] = Word(row, word::kCost);
    // Comes last, after the orders and the surplus were added, so that the offer never exceeds the
    // stock.
    offered = std::min(offered, stock);
  }
}

// Derives each product's yearly demand from population, wealth and price, and lets affordable
// prices raise stability and dear ones lower it. Stability changes inside the loop, so later
// products start from what earlier ones left.
void CRegion::UpdateProductDemand(CWorld& world) {
  const WorldEconomyTable& table = *world.economy;
  // Capped at 1, so demand per head runs from prodPerPersonMin up to the sum of both market
  // figures.
  const float wealth = std::min(1.0f, Divide(gdpc, table.worldGdpPerHead + 3.0f * table.gdpcBase, 0.0f));
  const float spending = GetSpendingAverage(true);
  for (int p = 0; p < kProducts; ++p) {
    RegionProductRow& row = productRows[p];
    const ProductBlock& block = confirmed.productBlocks[p];
    const WorldMarketRow& market = economy::MarketRow(world, p);
    float& price = Word(row, word::kPrice);
    price = std::max(price, 0.01f);
    float d = (market.prodPerPersonMax * wealth + market.prodPerPersonMin) * population *
              economy::Coefficient(world, *this, 42 + p);
    // Product 3 also grows with the links. One link of the first kind and ten of the second give
    // 40 + 50 = 90, or 0.0045 per head at full wealth.
    if (p == 3)
      d += (static_cast<float>(linkCount[1]) * 5.0f + static_cast<float>(linkCount[0]) * 40.0f) * population * 0.00005f *
           wealth;
    if (d > 0.0f) {
      const float priced = std::max(block.word[0], 0.1f) * price * (confirmed.budgetRates[4] + 1.0f);
      // t is above 1 for a cheap product and below 1 for a dear one. The fourth root then applies
      // to cheap ones, so they gain slowly: leaving out the 0.01, t = 16 gives 2 and t = 0.25
      // gives 0.5.
      const float t = Divide(market.baseCost * 1.9f, priced, 0.0f) + 0.01f;
      float s = Sqrt(t);
      if (s > 1.0f) s = economy::Root4(t);
      const float v = s * d;
      const float s2 = s > 1.0f ? Sqrt(s) : s;
      float f = std::min(1.5f, s2 < 1.0f ? s2 * s2 : Sqrt(s2));
      // A gain is cut to an eighth of its distance, while a loss counts in full. With a stability
      // of 0.6, an f of 1.4 becomes 0.7 before it enters the average.
      if (f > stability) f = (stability * 7.0f + f) / 8.0f;
      stability = (stability * 97.0f + f) / 98.0f;
      const float cap = economy::Root4(s2) * v * (1.5f - spending);
      if (d > cap) {
        // The halving only serves the news test, which asks for a demand above twice the cap; d
        // ends at the cap whether or not the event is raised.
        d *= 0.5f;
        if (d > cap && s < 0.65f && block.word[0] > 1.8f)
          RaiseEvent(world, regionNumber, kShortageEvent, nullptr, static_cast<uint32_t>(p), 0, 0, 0, 0, false);
        // Spending above 1.5 would make the cap, and with it the demand, negative.
        d = std::max(cap, 0.0f);
      }
    }
    Word(row, kPreviousNeeded) = Word(row, word::kNeededToday);
    Word(row, kDemandBase) = d;
    Word(row, kConsumption) = d;
    // The needed and carried amounts are per day, so they are multiplied by 365 to match d. A need
    // of 2, a carry of 1 and a d of 1000 make 2095.
    Word(row, word::kTotalDemand) = Word(row, word::kNeededToday) * 365.0f + d + Word(row, kCarriedDemand) * 365.0f;
  }
}

// Must follow UpdateProductDemand, which resets the consumption word to the plain yearly demand.
// This pass adds the day's use to that word, so running it twice on the same demand would count
// that use again.
void CRegion::UpdateProductNews(CWorld& world) {
  imports = 0.0f;
  exports = 0.0f;
  const CRegion* neutral = world.placeholderRegion;
  for (int p = 0; p < kProducts; ++p) {
    RegionProductRow& row = productRows[p];
    const WorldMarketRow& market = economy::MarketRow(world, p);
    float& stock = Word(row, word::kStock);
    float q = Word(row, kConsumption) * kDayFactor;
    if (q > stock) {
      row.flags |= kConsumptionNotCovered;
      // The news depends on how much of the need is covered. For a need of 100, a stock of 95
      // raises none, 70 the mild event and 40 the severe ones together with the region's own.
      if (0.9f * q > stock) {
        if (0.5f * q > stock) {
          RaiseEventForAll(world, kShortageSevere, kShortageSevere, kShortageSevere, kShortageSevere, nullptr, 0, 0, 0,
                           0, 0);
          RaiseEventForAll(world, 0, kShortageAllied, 0, 0, nullptr, 0, 0, 0, 0, 0);
          // The added 0.5 rounds to the nearest unit, and q is above the stock here, so the
          // difference is positive.
          const uint32_t shortfall = platform::TruncateToUint32(q - stock + 0.5f);
          const float covered = Divide(stock, q, 0.0f);
          // The covered share is passed as raw float bits because the argument is an integer; a
          // reader has to cast it back.
          RaiseEvent(world, regionNumber, kShortageOwn, nullptr, static_cast<uint32_t>(p), shortfall,
                     static_cast<uint32_t>(p), std::bit_cast<uint32_t>(covered), 0, false);
        } else {
          RaiseEventForAll(world, kShortageMild, kShortageMild, kShortageMild, kShortageMild, nullptr, 0, 0, 0, 0, 0);
        }
      }
      // An empty stock multiplies stability by 19.1 * 0.05 = 0.955, while a nearly covered need
      // leaves it almost unchanged. Each product that runs short applies its own factor.
      if (Word(row, kConsumption) > 0.0f && market.prodPerPersonMax > 0.0f)
        stability = (Sqrt(Divide(stock, q, 0.0f) + 0.01f) + 19.0f) * stability * 0.05f;
      // Consumption drops to what the stock can give, written as a yearly rate, and q follows it
      // so that the subtraction below ends at 0.
      Word(row, kConsumption) = stock * 365.0f;
      q = stock;
    }
    stock -= q;
    if (stock < kSmallestStock) stock = 0.0f;
    Word(row, kShownConsumption) = Word(row, word::kUsedToday);
    Word(row, kConsumption) =
        Word(row, word::kUsedToday) * 365.0f + Word(row, kConsumption) + Word(row, kCarriedConsumption) * 365.0f;
    // Consumption has just lowered the stock, so the offer has to be capped again.
    Word(row, word::kOffered) = std::min(Word(row, word::kOffered), stock);

    const float demand = Word(row, word::kTotalDemand);
    const float production = Word(row, word::kProduction);
    if (demand > production) {
      const float neutralCost = neutral != nullptr ? neutral->productRows[p].word[word::kCost] : 0.0f;
      // Imports are valued at the highest of three costs: a full cost of 10 counts as 12, so
      // against 11 and 13 the region pays 13. Exports count at the region's own unit cost.
      imports += (demand - production) * std::max({market.fullCost * 1.2f, neutralCost, Word(row, word::kUnitCost)});
    } else {
      exports += (production - demand) * Word(row, word::kUnitCost);
    }
  }
}
