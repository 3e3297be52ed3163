#pragma once
// The land department's rules for one product: from the region's product row, the world market's
// row and the region's finances, the product settings of the state (block words 0, 1, 2, 3, 5, 9 and
// the take-in bit of word 4).
//
// The row values the rules name R1..R8 are, in the order in which they stand in the product row:
// R1 the stock (word 0), R2 the output capacity (word 2), R3 the total demand (word 3), R4 the
// production (word 4), R5 the consumption (word 5), R6 the secondary output (word 9), R7 the amount
// wanted from the market (word 13) and R8 the unit cost (word 14); the demand base is the row's price
// (word 1).
#include <cstdint>

#include "world/region_record.h"

struct ProductBlock;
struct WorldMarketRow;

namespace land_rules {

inline constexpr uint32_t kTakeInBit = 0x4;  // bit of block word 4: the product is taken in

// The eight row values and the demand base of one product.
struct RowValues {
  float R1 = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, R6 = 0, R7 = 0, R8 = 0;
  float demandBase = 0;
};
RowValues RowValuesOf(const RegionProductRow& row);

// The world market's terms of the product: W1 (the buy ratio the market computes) and W2 (its price),
// with the ratio that stands for the buffer of a surplus (sell ratio) or of a shortfall (buy ratio).
struct WorldTerms {
  float W1 = 0, W2 = 0;
  float sellRatio = 0, buyRatio = 0;
};
WorldTerms WorldTermsOf(const WorldMarketRow& row);

// What the product rules read beside the rows.
struct Context {
  uint32_t K = 0;       // the department's combined advice and orders
  uint32_t orders = 0;  // its standing orders alone
  float s = 0, m = 0.1f, v = 0;
  float treasury = 0;
  float gdp = 0;
  float B = 0;  // the yearly balance
  float g = 0;  // the balance against GDP
  float yearlyIncome = 0;
  float dailyOutlay = 0;
  float reserveLine = 0;  // a treasury below it counts as short of money for a product in deficit
  bool hasParent = false;
  bool noElectricitySale = false;
  float shortfallRatio = 0;  // the product's (CRegion::GetProductShortfallRatio)
};

// The outcome of one product's rules: the advice bits the product gave and the shortage event to
// raise (0 for none).
struct Outcome {
  uint32_t advice = 0;
  int event = 0;
};

// Applies the rules to product p's settings in `block`.
Outcome ApplyProductRules(int p, const RowValues& r, const WorldTerms& w, const Context& ctx, ProductBlock& block);

// The daily need of a product: a sixtieth of its yearly demand, weighed by the minister.
inline float DailyNeed(const RowValues& r, float m) { return r.R3 * (1.0f / 60.0f) * m; }
// The product is short: the daily need exceeds the stock while demand exceeds production.
inline bool IsShort(const RowValues& r, float m) { return r.R3 > r.R4 && DailyNeed(r, m) > r.R1; }

}  // namespace land_rules
