#include "screens/product_row_display_cases.h"

#include <cmath>

#include "screens/display_case_helpers.h"
#include "world/region.h"
#include "world/region_rank.h"

namespace {

// Row words the product figures read: the year's production and consumption, and the amount and
// value traded on the world market the day before (negative when bought).
constexpr int kProductionWord = 4;
constexpr int kConsumptionWord = 5;
constexpr int kTradedAmountWord = 15;
constexpr int kTradedValueWord = 16;

// The product row of the bound number (products 0..10), or null.
const RegionProductRow* Row(const DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  if (call.sources.region == nullptr || k < 0 || k >= kProductCount) return nullptr;
  return &call.sources.region->productRows[k];
}

// 814: production covers consumption.
void ProductionCovers(DisplayCall& call) {
  if (const RegionProductRow* row = Row(call)) call.checked = row->word[kProductionWord] >= row->word[kConsumptionWord];
}

// 878: the amount traded, without its sign; 879: bought rather than sold.
void TradedAmount(DisplayCall& call) {
  if (const RegionProductRow* row = Row(call)) call.HandFloat(std::fabs(row->word[kTradedAmountWord]));
}

void Bought(DisplayCall& call) {
  if (const RegionProductRow* row = Row(call)) call.checked = row->word[kTradedAmountWord] < 0.0f;
}

// 887: the value traded, marked when paid out.
void TradedValue(DisplayCall& call) {
  if (const RegionProductRow* row = Row(call)) {
    call.HandFloat(row->word[kTradedValueWord]);
    call.checked = row->word[kTradedValueWord] < 0.0f;
  }
}

// 2301 to 2304: the bound region's rank among the active regions by a word of the bound product's
// row (1 the first), the traded amount also from the most bought (`LowerIsBetter`).
template <int Word, bool LowerIsBetter>
void ProductRank(DisplayCall& call) {
  const RegionProductRow* row = Row(call);
  if (row == nullptr) return;
  const auto product = static_cast<size_t>(BoundNumber(call));
  call.HandInteger(RankAmongRegions(
      call.context.world, [product](const CRegion& region) { return region.productRows[product].word[Word]; },
      row->word[Word], LowerIsBetter));
}

constexpr CaseEntry kCases[] = {
    {814, ProductionCovers},
    {878, TradedAmount},
    {879, Bought},
    {887, TradedValue},
    {2301, ProductRank<kTradedAmountWord, true>},
    {2302, ProductRank<kTradedAmountWord, false>},
    {2303, ProductRank<kProductionWord, false>},
    {2304, ProductRank<kConsumptionWord, false>},
};

}  // namespace

std::span<const CaseEntry> ProductRowDisplayCases() { return kCases; }
