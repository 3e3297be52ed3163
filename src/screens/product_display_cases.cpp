// One product of the bound region as the production and trade panels show it. Its row of the region
// record holds the stock and the yearly flows (capacity, demand, production, consumption), the amount
// offered and the day's trade; the working state's block of it holds the settings the player changes
// by command (price ratio, value, share, the take-in flag, amounts and prices); the world market's
// row the price and the import and export terms. Flows and money are divided by the per-year factor
// where a panel shows them in the player's period.
#include "screens/product_display_cases.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "data/game_options.h"
#include "gui/ob_slide_bar.h"
#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "screens/display_case_helpers.h"
#include "screens/figure_phrases.h"
#include "world/game_data_records.h"
#include "world/region.h"

namespace {

using L = LocalizedTexts;

constexpr float kDaysPerYear = 365.0f;
constexpr uint32_t kTakeInBit = 0x4;  // state word 4: the product is taken in from the market
constexpr int kLastLevelWord = 2;     // the import and export words: low, middle, high
constexpr float kLevelWordScale = 2.5f;

// The words of the region's product row the panels read.
namespace row_word {
constexpr int kStock = product_row::kStock;
constexpr int kDemandBase = product_row::kPrice;  // the region's own price of the product
constexpr int kCapacity = 2;                      // yearly output the region can make
constexpr int kDemand = 3;                        // yearly total demand
constexpr int kProduction = 4;                    // yearly production
constexpr int kConsumption = 5;                   // yearly consumption
constexpr int kOffered = product_row::kOffered;   // the amount on offer to the market
constexpr int kTradedAmount = 15;                 // the day's trade as the end of the day shows it
constexpr int kTradedValue = 16;
}  // namespace row_word

// The words of the working state's product block the panels read.
namespace state_word {
constexpr int kPriceRatio = 0;  // the price asked over the region's own price
constexpr int kValue = 1;
constexpr int kSetting = 2;
constexpr int kShare = 3;
constexpr int kFlags = 4;    // bit pattern
constexpr int kOrdered = 5;  // ordered for sale today
constexpr int kCost = 6;
constexpr int kBuyAmount = 7;
constexpr int kBuyPrice = 8;
constexpr int kPrice = 9;
}  // namespace state_word

// The product the object shows: copies of its row, its state block and its market row, taken under
// the region's working-copy lock (the day's stock update and the posted commands change them).
struct Product {
  int index = 0;
  RegionProductRow row{};
  ProductBlock state{};
  WorldMarketRow market{};
  float treasury = 0.0f;
  const CRegion* region = nullptr;

  float Row(int word) const { return row.word[word]; }
  float State(int word) const { return state.word[word]; }
  uint32_t Flags() const {
    uint32_t bits = 0;
    std::memcpy(&bits, &state.word[state_word::kFlags], sizeof bits);
    return bits;
  }
};

// The bound product, or none when no region is bound or the bound number names no product (a
// screen's value outside 0..10 would read past the rows).
std::optional<Product> BoundProduct(const DisplayCall& call) {
  const CRegion* region = call.sources.region;
  const int32_t k = BoundNumber(call);
  if (region == nullptr || k < 0 || k >= kProductCount) return std::nullopt;
  Product p;
  p.index = k;
  p.region = region;
  {
    const std::lock_guard<std::recursive_mutex> hold(region->WorkingCopyLock());
    p.row = region->productRows[k];
    p.state = region->working.productBlocks[k];
  }
  p.treasury = region->treasury;
  if (const WorldEconomyTable* economy = call.context.world.economy.get()) p.market = economy->rows[k];
  return p;
}

float Factor(const DisplayCall& call) { return call.context.ui.displayMultiplier; }

// A float of the bound product; nothing without one.
template <float (*Value)(const Product&)>
void ProductFloat(DisplayCall& call) {
  if (const auto p = BoundProduct(call)) call.HandFloat(Value(*p));
}

// A yearly flow of the row in the player's period.
template <int Word>
void Flow(DisplayCall& call) {
  if (const auto p = BoundProduct(call)) call.HandFloat(p->Row(Word) / Factor(call));
}

// A float that is on when below 0.
template <float (*Value)(const Product&)>
void SignedFloat(DisplayCall& call) {
  if (const auto p = BoundProduct(call)) {
    const float value = Value(*p);
    call.HandFloat(value);
    call.checked = value < 0.0f;
  }
}

// A marker: on when the test holds; no value.
template <bool (*Test)(const Product&)>
void Marker(DisplayCall& call) {
  call.KeepText();
  if (const auto p = BoundProduct(call)) call.checked = Test(*p);
}

void Bar(DisplayCall& call, float range, float position) {
  call.KeepText();
  if (Cobslidebar* bar = call.views.slideBar) {
    bar->SetRangeFromFloat(range);
    bar->SetPositionFromFloat(position);
  }
}

// A bar over the range the first function gives, at the position the second gives; `squareRoot`
// puts the bar on a square-root scale first.
template <float (*Range)(const DisplayCall&, const Product&), float (*Position)(const Product&),
          bool SquareRoot = false>
void ProductBar(DisplayCall& call) {
  call.KeepText();
  const auto p = BoundProduct(call);
  if (!p) return;
  if (SquareRoot && call.views.slideBar != nullptr) call.views.slideBar->expNum = 2.0f;
  Bar(call, Range(call, *p), Position(*p));
}

template <int Range>
float FixedRange(const DisplayCall&, const Product&) {
  return static_cast<float>(Range);
}

float Stock(const Product& p) { return p.Row(row_word::kStock); }
float DemandBase(const Product& p) { return p.Row(row_word::kDemandBase); }
float BalanceA(const Product& p) { return p.Row(row_word::kTradedAmount); }
float BalanceB(const Product& p) { return p.Row(row_word::kTradedValue); }
float Setting(const Product& p) { return p.State(state_word::kSetting); }
float Value(const Product& p) { return p.State(state_word::kValue); }
float PriceRatio(const Product& p) { return p.State(state_word::kPriceRatio); }
float Share(const Product& p) { return p.State(state_word::kShare); }
float Cost(const Product& p) { return p.State(state_word::kCost); }
float BuyAmount(const Product& p) { return p.State(state_word::kBuyAmount); }
float BuyPrice(const Product& p) { return p.State(state_word::kBuyPrice); }
float StatePrice(const Product& p) { return p.State(state_word::kPrice); }
float Supply(const Product& p) { return p.State(state_word::kOrdered) + p.Row(row_word::kOffered); }
float WorldPrice(const Product& p) { return p.market.price; }
float Demand(const Product& p) { return PriceRatio(p) * DemandBase(p); }
float BuyValue(const Product& p) { return BuyPrice(p) * BuyAmount(p); }
float NegativeSurplus(const Product& p) { return std::min(0.0f, -BalanceA(p)); }
float Shortage(const Product& p) { return std::min(0.0f, BalanceA(p)); }

bool Short(const Product& p) { return BalanceA(p) < 0.0f; }
bool TakenIn(const Product& p) { return (p.Flags() & kTakeInBit) != 0; }
bool CostBelowBase(const Product& p) { return Cost(p) / DemandBase(p) - 1.0f < 0.0f; }
bool PriceBelowBase(const Product& p) { return PriceRatio(p) - 1.0f < 0.0f; }

// 333: the value of what the region can make in a year.
void ProductAmount(DisplayCall& call) {
  if (const auto p = BoundProduct(call)) call.HandFloat(Value(*p) * p->Row(row_word::kCapacity) / Factor(call));
}

// 334: how many days the stock lasts at the yearly demand; a phrase when nothing is demanded.
void DaysOfStock(DisplayCall& call) {
  const auto p = BoundProduct(call);
  if (!p) return;
  const float demand = p->Row(row_word::kDemand);
  if (demand > 0.0f)
    call.HandFloat(Stock(*p) / (demand / kDaysPerYear));
  else
    call.HandText(LocalizedEntry(LocalTexts().localphrases, figure_phrase::kNoDemand));
}

// 335: how many days until consumption beyond production empties the stock; a phrase when it never
// does.
void DaysUntilExhausted(DisplayCall& call) {
  const auto p = BoundProduct(call);
  if (!p) return;
  const float production = p->Row(row_word::kProduction);
  const float consumption = p->Row(row_word::kConsumption);
  if (production < consumption)
    call.HandFloat(Stock(*p) / ((consumption - production) / kDaysPerYear));
  else
    call.HandText(LocalizedEntry(LocalTexts().localphrases, figure_phrase::kNeverRunsOut));
}

// 340 and 346: a market term 0..1 as one of three words (a negative term shows the lowest).
template <auto List, float WorldMarketRow::*Term>
void LevelWord(DisplayCall& call) {
  const auto p = BoundProduct(call);
  if (!p) return;
  const auto level = static_cast<int>(std::lround(p->market.*Term * kLevelWordScale));
  call.HandText(LocalizedEntry(LocalTexts().*List, std::clamp(level, 0, kLastLevelWord)));
}

// 374: shown only for a product people can make.
void Producible(DisplayCall& call) {
  call.KeepText();
  if (const auto p = BoundProduct(call)) call.visible = p->market.prodPerPersonMax > 0.0f;
}

// The days of the stock bar's period: a year, a week, a month or a day as the player chose, else the
// per-year factor.
float StockPeriod(const DisplayCall& call) {
  switch (Options().prodGraphStock) {
    case 1:
      return 365.0f;
    case 2:
      return 52.0f;
    case 3:
      return 12.0f;
    case 4:
      return 1.0f;
    default:
      return Factor(call);
  }
}

enum class FlowBar { kOutput, kDemand, kStock };

// 344, 348 and 352: the capacity and production, the demand and consumption, or the stock, over the
// largest of demand, capacity and stock in the player's period; an empty bar when all are below 1.
template <FlowBar Which>
void FlowSlideBar(DisplayCall& call) {
  call.KeepText();
  const auto p = BoundProduct(call);
  Cobslidebar* bar = call.views.slideBar;
  if (!p || bar == nullptr) return;
  const float factor = Factor(call);
  const float a = p->Row(row_word::kDemand) / factor;
  const float b = p->Row(row_word::kCapacity) / factor;
  const float c = Stock(*p) / (Which == FlowBar::kStock ? StockPeriod(call) : factor);
  const float m = std::max(c, std::max(b, a));
  if (m < 1.0f) {
    bar->SetRangeFromFloat(0.0f);
    bar->SetPositionFromFloat(0.0f);
    bar->SetTabFromFloat(0.0f);
    return;
  }
  bar->SetRangeFromFloat(m);
  switch (Which) {
    case FlowBar::kOutput:
      bar->SetPositionFromFloat(b);
      bar->SetTabFromFloat(p->Row(row_word::kProduction) / factor);
      break;
    case FlowBar::kDemand:
      bar->SetPositionFromFloat(a);
      bar->SetTabFromFloat(p->Row(row_word::kConsumption) / factor);
      break;
    case FlowBar::kStock:
      bar->SetTabFromFloat(c);
      bar->SetPositionFromFloat(c);
      break;
  }
}

// 378: what the region could buy: twelve node outputs plus the larger of a month's demand and what
// the treasury or a hundredth of the market's supply would buy.
float BuyRange(const DisplayCall&, const Product& p) {
  const float x = p.treasury / p.market.price;
  const float y = p.market.supply * 0.01f;
  const float z = p.Row(row_word::kDemand) * 30.0f / kDaysPerYear;
  return 12.0f * p.market.nodeProduction + std::max(z, std::min(x, y));
}

float PriceRange(const DisplayCall&, const Product& p) {
  return std::max(2.0f * p.market.fullCost, 2.0f * p.market.price);
}
float StockRange(const DisplayCall&, const Product& p) { return Stock(p); }
float PriceFactorRange(const DisplayCall& call, const Product& p) {
  return call.context.world.GetProductPriceFactor(p.index);
}
float ShortfallRange(const DisplayCall& call, const Product& p) {
  return p.region->GetProductShortfallRatio(call.context.world, p.index);
}

// 391: dimmed at the price limit: with "obUdef" set when the price reaches the market's price factor,
// else when it is down to 0.
void PriceLimitMarker(DisplayCall& call) {
  call.KeepText();
  const auto p = BoundProduct(call);
  if (!p) return;
  const float price = StatePrice(*p);
  call.dimmed = call.object.udef != 0 ? price >= call.context.world.GetProductPriceFactor(p->index) : 0.0f >= price;
}

// 312: the product's trade page: buying when the product is taken in, else selling.
void TradeSubScreen(DisplayCall& call) {
  call.KeepText();
  const auto p = BoundProduct(call);
  if (!p) return;
  OpenHap(call.context.refreshed.List(), TakenIn(*p) ? "PRO2_4A2" : "PRO2_4A1", BindingValue::Number(kNoInteger),
          &call.object, BindingValue::Number(kKeepRootValue), 0);
}

// 319 and 359: the stock of the world's spare region record.
void SpareRegionStock(DisplayCall& call) {
  const int32_t k = BoundNumber(call);
  const CRegion* spare = call.context.world.spareRegion.get();
  if (spare == nullptr || k < 0 || k >= kProductCount) return;
  call.HandFloat(spare->productRows[k].word[row_word::kStock]);
}

// 2220 to 2222, in the player's period and never below 0: the capacity the production leaves
// unused, the same at the working setting's share of the capacity, and the demand the consumption
// leaves unmet. The row's two further flows the panels name are its capacity and its demand.
float UnusedCapacity(const Product& p) {
  return std::max(p.Row(row_word::kCapacity) - p.Row(row_word::kProduction), 0.0f);
}
float UnusedAtSetting(const Product& p) {
  return std::max(p.State(state_word::kSetting) * p.Row(row_word::kCapacity) - p.Row(row_word::kProduction), 0.0f);
}
float UnmetDemand(const Product& p) { return std::max(p.Row(row_word::kDemand) - p.Row(row_word::kConsumption), 0.0f); }

// 652: dimmed at the end of the share's range the object stands for: a share of 1 or more with an
// "obUdef", none (0 or less) without; no value.
void ShareAtEnd(DisplayCall& call) {
  call.KeepText();
  if (const auto p = BoundProduct(call)) call.dimmed = call.object.udef != 0 ? Share(*p) >= 1.0f : Share(*p) <= 0.0f;
}

template <float (*Value)(const Product&)>
void PeriodFloat(DisplayCall& call) {
  if (const auto p = BoundProduct(call)) call.HandFloat(Value(*p) / Factor(call));
}

constexpr CaseEntry kCases[] = {
    {652, ShareAtEnd},
    {2220, PeriodFloat<UnusedCapacity>},
    {2221, PeriodFloat<UnusedAtSetting>},
    {2222, PeriodFloat<UnmetDemand>},
    {208, BoundListEntry<&L::produnitss>},
    {224, BoundListEntry<&L::produnits>},
    {312, TradeSubScreen},
    {313, ProductBar<FixedRange<2>, Setting>},
    {314, ProductFloat<Setting>},
    {319, SpareRegionStock},
    {330, SignedFloat<BalanceA>},
    {331, Marker<Short>},
    {333, ProductAmount},
    {334, DaysOfStock},
    {335, DaysUntilExhausted},
    {337, Marker<TakenIn>},
    {340, LevelWord<&L::prodimport, &WorldMarketRow::buyRatio>},
    {341, ProductFloat<BalanceB>},
    {342, ProductFloat<BalanceA>},
    {343, Flow<row_word::kCapacity>},
    {344, FlowSlideBar<FlowBar::kOutput>},
    {345, Flow<row_word::kProduction>},
    {346, LevelWord<&L::prodexport, &WorldMarketRow::sellRatio>},
    {347, Flow<row_word::kDemand>},
    {348, FlowSlideBar<FlowBar::kDemand>},
    {349, Flow<row_word::kConsumption>},
    {351, ProductFloat<Stock>},
    {352, FlowSlideBar<FlowBar::kStock>},
    {354, ProductFloat<DemandBase>},
    {357, ProductFloat<WorldPrice>},
    {359, SpareRegionStock},
    {361, Marker<CostBelowBase>},
    {363, Marker<PriceBelowBase>},
    {364, ProductFloat<Demand>},
    {365, ProductBar<FixedRange<1>, Share>},
    {366, ProductFloat<Share>},
    {368, ProductFloat<BuyValue>},
    {369, ProductFloat<StatePrice>},
    {370, ProductFloat<Value>},
    {371, BoundListEntry<&L::production>},
    {373, BoundListEntry<&L::productsl>},
    {374, Producible},
    {375, BoundListEntry<&L::produnits>},
    {376, BoundListEntry<&L::prodtabsl>},
    {377, ProductFloat<NegativeSurplus>},
    {378, ProductBar<BuyRange, BuyAmount, true>},
    {379, ProductBar<PriceRange, BuyPrice>},
    {380, ProductFloat<BuyAmount>},
    {381, ProductFloat<BuyPrice>},
    {383, ProductFloat<Shortage>},
    {385, ProductBar<StockRange, Supply, true>},
    {386, ProductBar<PriceRange, Cost>},
    {387, ProductFloat<Supply>},
    {388, ProductFloat<Cost>},
    {390, ProductBar<PriceFactorRange, StatePrice>},
    {391, PriceLimitMarker},
    {392, ProductBar<ShortfallRange, PriceRatio>},
    {393, ProductBar<FixedRange<1>, Value>},
    {395, ProductFloat<Value>},
    {396, SignedFloat<BalanceB>},
};

}  // namespace

std::span<const CaseEntry> ProductDisplayCases() { return kCases; }
