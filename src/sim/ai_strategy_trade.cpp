#include "sim/ai_strategy_trade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>

#include "regions/deal_codes.h"
#include "sim/ai_strategy_run.h"
#include "sim/region_ai_state.h"
#include "world/game_data_records.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr std::array<int, 5> kInstalmentTable{1, 1, 1, 7, 30};
constexpr int kShortInstalments = 7;

// A trade is worth an offer above this value and is cut to this value at most.
constexpr float kLeastTradeValue = 2e8f;
constexpr float kLargestTradeValue = 8e8f;
constexpr float kTradedShare = 0.125f;
constexpr float kLeastPartnerTreasury = 1e8f;
constexpr float kRichPartner = 2e9f;
constexpr float kWorldPriceShare = 0.9f;
constexpr uint32_t kProductTradeOrders = 0x800000;  // the partner's state department asks for trade

// The unit sale: one attached unit of a large force, or the last units of a branch with many.
constexpr int kAttachedSaleBranch = 4;
constexpr int kLeastUnitsForAttachedSale = 80;
constexpr int kLeastUnitsOfBranch = 50;
constexpr uint32_t kNotForSaleTypeFlags2 = 0x70000;
constexpr uint32_t kNotForSaleUnitFlags = 0x2800;  // carried, or a placed structure
constexpr uint32_t kOfferedStateFlag = 0x1000;
constexpr float kUnscoredUnit = -10000.0f;
constexpr float kFullStrengthShare = 0.9f;

// What the trade rules read of a product row: stock, production, total production, demand and the
// demand base (the value of one unit).
struct Row {
  float S, Pr, Pt, Dm, V;
};
Row RowOf(const CRegion& region, int row) {
  const float* w = region.productRows[row].word;
  return {w[product_row::kStock], w[product_row::kProduction], w[2], w[product_row::kTotalDemand],
          w[product_row::kPrice]};
}

bool Positive(float value) { return std::isfinite(value) && value > 0; }

bool Surplus(const Row& r) { return r.Pr > 1.1f * r.Dm && r.S > r.Dm / 24.0f; }
bool ToSpare(const Row& r) { return r.Pr > r.Dm && r.S > r.Dm / 24.0f; }
bool Short(const Row& r) { return r.Dm > r.Pr && r.S < r.Dm / 12.0f; }

// The money a price is divided by for the relation: f itself below 1, its root from 1 up.
float RelationDivisor(float f) { return f < 1.0f ? f : std::sqrt(f); }

class ProductTrade {
 public:
  ProductTrade(const StrategyRun& run, const CRegion& partner, const TradeTerms& terms,
               const WorldEconomyTable& economy)
      : run_(run), partner_(partner), t_(terms), economy_(economy), n_(TradeInstalments(terms.k)) {}

  void Run() {
    const Row mine = RowOf(run_.me, t_.a);
    const Row theirs = RowOf(partner_, t_.a);
    if (Surplus(mine)) {
      const bool partnerOpen = run_.t8 % 3 == 0 || !StrategyRun::IsHuman(partner_) ||
                               (partner_.confirmed.settingRows[department::kState].orders & kProductTradeOrders) != 0;
      const bool partnerNeeds = (theirs.Pt < 1.2f * theirs.Dm || theirs.Pr < theirs.Dm) && theirs.S < theirs.Dm / 12.0f;
      if (partnerOpen && partnerNeeds) OfferSurplus(mine);
    } else if (mine.Dm > mine.Pr && mine.S < mine.Dm / 24.0f && ToSpare(theirs)) {
      BuyNeed(mine, theirs);
    }
  }

 private:
  float W3(int row) const { return economy_.rows[row].price; }
  float M(int row) const { return economy_.rows[row].margin; }
  bool Sells() const { return t_.withParent ? (t_.rhythm / 4) % 6 <= 3 : (t_.rhythm / 4) % 5 <= 3; }
  // What my product a is worth against product b in a barter.
  float BarterQuantity(float q, const Row& mineA, int b) const {
    const float unit = std::max(RowOf(run_.me, b).V, kWorldPriceShare * W3(b));
    if (!Positive(unit)) return 0;
    const float worth = t_.withParent ? mineA.V * q : mineA.V * q * M(t_.a) / t_.f;
    return worth / unit;
  }
  // The quantity of a trade of `stock` at `value` a unit: an eighth of the stock, at most the largest
  // trade; 0 when it is not worth an offer.
  float Quantity(float stock, float worth, float value) const {
    if (!Positive(value)) return 0;
    float q = std::trunc(stock * kTradedShare);
    if (!(worth * q > kLeastTradeValue)) return 0;
    return std::min(q, std::trunc(kLargestTradeValue / value));
  }

  void OfferSurplus(const Row& mine) {
    const float q = Quantity(mine.S, mine.V, mine.V);
    if (q <= 0) return;
    const int a = t_.a, b = t_.b;
    DealProposal deal;
    deal.partner = partner_.regionNumber;
    deal.goodsOffered = {a, q};
    if (partner_.treasury > kLeastPartnerTreasury && Sells()) {
      const float price = t_.withParent ? q * mine.V : q * std::max(kWorldPriceShare * W3(a), M(a) * mine.V) / t_.f;
      if (!Positive(price)) return;
      deal.moneyAsked = price;
      deal.instalments = price > partner_.treasury / 2 ? std::min(n_, kShortInstalments) : n_;
      run_.Offer(std::move(deal));
      return;
    }
    if (b != a && Short(RowOf(run_.me, b)) && ToSpare(RowOf(partner_, b))) {
      const float qb = BarterQuantity(q, mine, b);
      if (!Positive(qb) || qb >= 0.8f * RowOf(partner_, b).S) return;
      deal.goodsAsked = {b, qb};
      run_.Offer(std::move(deal));
      return;
    }
    const bool allied = run_.working.alliedSet.Has(partner_.regionNumber);
    if (partner_.treasury < kRichPartner && !(StrategyRun::IsHuman(partner_) && run_.activity > 3) &&
        (t_.withParent || allied))
      run_.Offer(std::move(deal));
  }

  void BuyNeed(const Row& mine, const Row& theirs) {
    const int a = t_.a, b = t_.b;
    const float q = Quantity(theirs.S, theirs.V, mine.V);
    if (q <= 0) return;
    DealProposal deal;
    deal.partner = partner_.regionNumber;
    deal.goodsAsked = {a, q};
    const float treasury = run_.me.treasury;
    if (treasury > kLeastPartnerTreasury && (t_.rhythm / 4) % 6 <= 3) {
      float pay = std::max(kWorldPriceShare * W3(a), M(a) * mine.V) * q;
      if (!t_.withParent) pay /= t_.f;
      if (!Positive(pay) || pay >= treasury / 2) return;
      deal.moneyOffered = pay;
      deal.instalments = pay > treasury / 4 ? std::min(n_, kShortInstalments) : n_;
      run_.Offer(std::move(deal));
      return;
    }
    const Row myB = RowOf(run_.me, b);
    if (b == a || !Short(RowOf(partner_, b)) || !ToSpare(myB)) return;
    const float qb = BarterQuantity(q, mine, b);
    if (!Positive(qb)) return;
    if (t_.withParent ? qb >= treasury / 2 : qb >= myB.S / 2) return;
    deal.goodsOffered = {b, qb};
    run_.Offer(std::move(deal));
  }

  const StrategyRun& run_;
  const CRegion& partner_;
  const TradeTerms& t_;
  const WorldEconomyTable& economy_;
  int n_;
};

// Word 15 of the confirmed orders: in the reserve and not promised to a deployment.
bool SaleableOrders(const CUnitList& unit) {
  const uint32_t orders = unit.rec.confirmedOrders.word[15];
  return (orders & deal_unit_orders::kInReserve) != 0 && (orders & deal_unit_orders::kReserveCommitted) == 0;
}

bool SaleableUnit(const CUnitList& unit, int owner) {
  return unit.rec.owner == owner && unit.IsLive() && unit.type != nullptr && !unit.IsHeldBack() && SaleableOrders(unit);
}

// The score of an attached unit's type for a sale: the cheaper and older the better to let go.
float AttachedSaleScore(const StrategyRun& run, const UnitType& type) {
  float score = static_cast<float>(type.rarity) - 0.02f * static_cast<float>(type.levelByte);
  if (type.maxLevelByte != 0 && type.maxLevelByte < run.year + 5) score += 5.0f;
  if (type.requiredTechs[0] != 0) score -= 1.0f;
  if (type.requiredTechs[1] != 0) score -= 3.0f;
  return score - 1e-6f * type.ValueWithScale(run.world, 1.0f, true, run.me.regionNumber);
}

void SellAttachedUnit(const StrategyRun& run, const CRegion& partner, const TradeTerms& terms) {
  if (run.me.CountUnitsInService(false) <= kLeastUnitsForAttachedSale) return;
  const float minStrength = static_cast<float>((run.t8 % 5) * 5 + 10);
  const int me = run.me.regionNumber;
  uint32_t best = 0;
  const UnitType* bestType = nullptr;
  float bestScore = kUnscoredUnit;
  run.world.ForEachUnit([&](CUnitList& unit) {
    if ((unit.rec.flags & unit_flags::kCarried) == 0 || !SaleableUnit(unit, me) || !(unit.rec.strength > minStrength) ||
        (unit.type->typeFlags2 & kNotForSaleTypeFlags2) != 0)
      return true;
    const float score = AttachedSaleScore(run, *unit.type);
    if (score > bestScore) {
      bestScore = score;
      best = unit.rec.id;
      bestType = unit.type;
    }
    return true;
  });
  if (best == 0) return;
  float price = bestType->ValueWithScale(run.world, minStrength, true, me);
  if (!terms.withParent) price /= RelationDivisor(terms.f);
  DealProposal deal;
  deal.partner = partner.regionNumber;
  deal.unitIds = {best};
  deal.moneyAsked = price;
  run.Offer(std::move(deal));
}

void SellBranchUnits(const StrategyRun& run, const CRegion& partner, const TradeTerms& terms) {
  const int branch = terms.k;
  if (run.me.unitsInServiceSecond[branch] <= kLeastUnitsOfBranch ||
      run.me.FindBaseHex(run.world, std::min(branch, 2)) == 0)
    return;
  size_t count = run.t8 % 10 + 5;
  if (branch > 0) count /= 3;
  const int me = run.me.regionNumber;
  // The last `count` qualifying units of the chain, with their values.
  std::deque<std::pair<uint32_t, float>> last;
  run.world.ForEachUnit([&](CUnitList& unit) {
    if (!SaleableUnit(unit, me) || (unit.rec.stateFlags & kOfferedStateFlag) != 0 ||
        run.ai.onePassUnits.count(unit.rec.id) != 0 || (unit.rec.flags & kNotForSaleUnitFlags) != 0 ||
        unit.type->category != branch || (unit.type->classIndex == 0 && unit.type->group == 0) ||
        !(unit.rec.strength >= kFullStrengthShare * unit.rec.fullStrength))
      return true;
    last.emplace_back(unit.rec.id, unit.type->ValueWithScale(run.world, unit.rec.strength, true, me));
    if (last.size() > count) last.pop_front();
    return true;
  });
  if (last.empty()) return;
  DealProposal deal;
  deal.partner = partner.regionNumber;
  float price = 0;
  // Reverse chain order, as the offer lists them.
  for (auto it = last.rbegin(); it != last.rend(); ++it) {
    deal.unitIds.push_back(it->first);
    price += it->second;
    // An offered unit waits out one serving of the AI's requests, as a unit just sent does.
    run.ai.onePassUnits.insert(it->first);
  }
  if (!terms.withParent) price /= RelationDivisor(terms.f);
  deal.moneyAsked = price;
  run.Offer(std::move(deal));
}

}  // namespace

int TradeInstalments(int k) {
  return k >= 0 && k < static_cast<int>(kInstalmentTable.size()) ? kInstalmentTable[k] : 1;
}

void TradeProducts(const StrategyRun& run, const CRegion& partner, const TradeTerms& terms) {
  if (run.world.economy == nullptr || terms.a < 0 || terms.a >= kDealProducts || terms.b < 0 ||
      terms.b >= kDealProducts || !(terms.f > 0))
    return;
  ProductTrade(run, partner, terms, *run.world.economy).Run();
}

void SellUnits(const StrategyRun& run, const CRegion& partner, const TradeTerms& terms) {
  if (!(terms.f > 0)) return;
  if (terms.k == kAttachedSaleBranch) {
    SellAttachedUnit(run, partner, terms);
  } else if (terms.k >= 0 && terms.k < kAttachedSaleBranch) {
    SellBranchUnits(run, partner, terms);
  }
}
