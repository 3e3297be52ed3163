/*
 * Adjusts one product's settings for a day. The block is loaded into a working copy, a chain of
 * rules changes that copy, and it is stored once at the end. The chain depends on its order: a
 * rule can add bits to K that later rules test, and later rules overwrite settings that earlier
 * ones chose. Newly given bits also go back to the caller as advice, with at most one shortage
 * event.
 */
#include "regions/land_rules.h"

#include <algorithm>
#include <cstring>

#include "regions/economy_math.h"
#include "world/game_data_records.h"
#include "world/region_state.h"

namespace land_rules {
namespace {

using economy::Sqrt;

constexpr int kElectricity = 7;     // keeps no stock; always taken in
constexpr int kAlwaysProduced = 3;  // counts as produced whatever the market says

// Row words that product_row does not name.
constexpr int kOutputCapacity = 2;
constexpr int kConsumption = 5;
constexpr int kSecondaryOutput = 9;

// K bits the product rules read and give.
constexpr uint32_t kShort = 0x80000000;
// K arrives with the standing orders already merged in, so an order with this bit switches the
// price rule on without any rule having given it.
constexpr uint32_t kHoldPrice = 0x200;
constexpr uint32_t kDeficit = 0x100;
constexpr uint32_t kDearOutput = 0x10;
constexpr uint32_t kMarginUp = 0x4000;

struct Settings {
  float w0, w1, w2, w3, w5, w9;
  bool takeIn;
};

Settings Load(const ProductBlock& block) {
  uint32_t flags = 0;
  std::memcpy(&flags, &block.word[4], sizeof flags);
  return {block.word[0],
          block.word[1],
          block.word[2],
          block.word[3],
          block.word[5],
          block.word[9],
          (flags & kTakeInBit) != 0};
}

// The flag word is read again from the block so that only the take-in bit changes and its other
// bits survive. The memcpy moves the raw bits, where a plain float conversion would alter them.
void Store(const Settings& st, ProductBlock& block) {
  block.word[0] = st.w0;
  block.word[1] = st.w1;
  block.word[2] = st.w2;
  block.word[3] = st.w3;
  block.word[5] = st.w5;
  block.word[9] = st.w9;
  uint32_t flags = 0;
  std::memcpy(&flags, &block.word[4], sizeof flags);
  flags = st.takeIn ? (flags | kTakeInBit) : (flags & ~kTakeInBit);
  std::memcpy(&block.word[4], &flags, sizeof flags);
}

// The damping of a price setting moved by ratio q (above 0): its square root, or with the orders'
// bit 0x200 clear the gentler (sqrt(q) + 4) x 0.2.
float Damping(float q, uint32_t orders) {
  const float root = Sqrt(q);
  // A ratio of 4 damps to 2 with the order bit set, and to (2 + 4) x 0.2 = 1.2 without it; a ratio
  // of 1 gives 1 both ways.
  return (orders & 0x200) != 0 ? root : (root + 4.0f) * 0.2f;
}

// setting0 / sqrt(r): the price setting moved by the damping r (above 0).
float Moved(float setting0, float r) { return Sqrt(setting0 * setting0 / r); }

}  // namespace

RowValues RowValuesOf(const RegionProductRow& row) {
  const float* w = row.word;
  return {w[product_row::kStock],      w[kOutputCapacity],        w[product_row::kTotalDemand],
          w[product_row::kProduction], w[kConsumption],           w[kSecondaryOutput],
          w[product_row::kWanted],     w[product_row::kUnitCost], w[product_row::kPrice]};
}

// The buy ratio goes in twice, as W1 and as the buffer for a shortfall.
WorldTerms WorldTermsOf(const WorldMarketRow& row) { return {row.buyRatio, row.price, row.sellRatio, row.buyRatio}; }

Outcome ApplyProductRules(int p, const RowValues& r, const WorldTerms& w, const Context& ctx, ProductBlock& block) {
  const float s = ctx.s;
  const float m = ctx.m;
  const float db = r.demandBase;
  const float n = DailyNeed(r, m);
  const uint32_t orders = ctx.orders;
  const bool producing = w.W1 != 0.0f || p == kAlwaysProduced;
  Settings st = Load(block);
  Outcome out;
  uint32_t K = ctx.K;
  // Bits must be given through here: K steers the rules below, while the advice carries only what
  // this product added.
  auto gain = [&](uint32_t bits) {
    K |= bits;
    out.advice |= bits;
  };

  if (IsShort(r, m)) {
    gain(kShort);
    if (r.R1 < 1.0f && r.R3 > r.R5 + 1.0f) out.event = r.R7 > 0.0f ? 310 : 315;
  }

  if (p == kElectricity) {
    st.takeIn = true;
    st.w2 = 1.05f;
  } else if (ctx.hasParent) {
    st.w1 = std::max(st.w1, 1.0f);
    st.takeIn = false;
  } else if (K & kShort) {
    // With demand 80 and capacity 100, setting 1 becomes 0.85, a little above what demand needs.
    // No capacity gives 1 and avoids the division.
    if (st.takeIn)
      st.w2 = std::max(st.w2, 1.0f);
    else if (st.w1 < 1.0f)
      st.w1 = r.R2 > 0.0f ? std::min(r.R3 / r.R2 + 0.05f, 1.0f) : 1.0f;
  }

  if (st.w0 > s + 1.4f && db * st.w0 > 1.2f * w.W2) {
    // The deficit bit tested here can only come from the caller, since today's own deficit test
    // follows below.
    const bool financesAllow = (K & kDeficit) != 0 && (orders & 0x100) == 0 && ctx.B > 0.0f;
    if (!financesAllow) gain(kHoldPrice);
  }

  if (r.R3 > r.R2 && ctx.treasury < ctx.reserveLine)
    gain(kDeficit);
  else if ((m * 0.1f + 0.8f) * r.R8 > db)
    gain(kDearOutput);
  // Feeds only the reserve in setting 9 at the end.
  float margin = (K & kDeficit) != 0 ? 1.05f : 0.95f;
  if (p <= 1 && (K & kMarginUp) != 0) {
    margin *= 1.05f;
    gain(kHoldPrice);
  }

  // An offer of the surplus beyond a buffer of the market and a day's need.
  if (((K & 0x40) && w.W1 > 0.0f) || ((K & 0x20) && !(w.W1 > 0.0f)) || ((K & 0x80) && p < 8)) {
    const float surplus = r.R6 - r.R5;
    const float buffer = surplus >= 0.0f ? w.sellRatio : w.buyRatio;
    // A surplus of 400 against a buffer ratio of 5 and a need of 50 leaves 400 - (150 + 50) = 200,
    // and a tenth of it, 20, joins setting 5.
    const float excess = surplus - (30.0f * buffer + n);
    if (excess > 0.0f) st.w5 = st.w5 + excess * 0.1f;
  }

  if (K & kHoldPrice) {
    float base = (K & kDeficit) != 0 ? economy::Divide(Sqrt(ctx.v) * r.R8, db, 0.0f) : s + 1.0f;
    if (orders & 0x200) base -= 0.15f;
    if (base > 0.0f) {
      const float q = st.w0 / base;
      // This rule only lowers the price setting, and only while the treasury exceeds a day's
      // outlay. A base of 0 or less is skipped, as it could not serve as divisor.
      if (q > 1.0f && ctx.treasury > ctx.dailyOutlay) st.w0 = Moved(st.w0, Damping(q, orders));
    }
  }

  if (K & (kDeficit | 0x1000)) {
    // The target for raising the price setting grows with each sign of strained finances or
    // supply. Setting 0 may already have been lowered above, and the ratio uses that new value.
    float t = m * 0.1f + s + 1.2f;
    if (ctx.treasury < 0.0f) t += 0.2f;
    if (ctx.yearlyIncome < 0.0f) t += 0.05f;
    if (ctx.B < 0.0f) t += 0.05f;
    if (ctx.g < -1.0f) t += 0.1f;
    if (ctx.g < -4.0f) t += 0.1f;
    if (r.R3 > r.R2) t += 0.2f;
    if (r.R3 < 0.5f * r.R2 && n > r.R1) t += 0.2f * m;
    if (orders & 0x100) t += 0.15f;
    if (orders & 0x1000) t += 0.1f;
    if (t > 0.0f) {
      float q = st.w0 / t;
      // Without a unit cost the second ratio has no bound and the first decides.
      if (r.R8 > 0.0f) q = std::min(q, db * st.w0 / (t * r.R8));
      // A ratio of 0 would divide by 0; a setting of 0 has nothing to move.
      if (q < 1.0f && q > 0.0f) st.w0 = std::min(Moved(st.w0, Damping(q, orders)), ctx.shortfallRatio);
    }
  }

  if (p != kElectricity) {
    // Needs a stock above a twelfth of the yearly demand, then adds a 52nd of that stock to
    // setting 5.
    if (r.R1 > r.R3 / 12.0f && w.W1 > r.R6 && r.R8 > db) st.w5 = st.w5 + r.R1 * (1.0f / 52.0f);
    if (ctx.hasParent) {
      st.w3 = 0.0f;
    } else if (r.R8 > (s + 0.9f) * db) {
      st.w3 = 1.0f;
    } else {
      st.w3 = 0.0f;
      if (r.R8 < (1.0f - m + 1.6f - s) * db && r.R1 > 3.0f * r.R3 / 12.0f) {
        st.takeIn = true;
        st.w2 = 1.0f;
      }
    }
  }

  const float pressureLine = db * (0.5f * s + 1.0f);
  if ((K & 0x9001) && (!(pressureLine > r.R5) || r.R6 > w.W1)) {
    if (r.R4 > r.R3 && r.R1 > r.R3 * (1.0f / 52.0f)) {
      st.takeIn = true;
      // One step a day: setting 2 eases while the stock holds more than a week's demand.
      st.w2 = (K & 0x1) && (K & 0x8000) ? st.w2 * 0.9f : 1.0f;
    }
  }

  // Comes after the take-in rules so that it can undo them: here setting 3 goes to 1 whatever the
  // cost comparison chose.
  if ((K & 0x1010) && !(p == kElectricity && ctx.noElectricitySale)) {
    st.w3 = 1.0f;
    if (r.R5 > pressureLine && w.W1 > r.R6) {
      st.takeIn = false;
      st.w1 = 1.0f;
    }
  }

  // Last word on settings 3 and 5: it discards offers added above. Electricity keeps its take-in
  // bit.
  if (((K & 0x2) && producing) || ((K & 0x4) && w.W1 > 0.0f)) {
    st.w3 = 0.0f;
    st.w5 = 0.0f;
    if (p != kElectricity) st.takeIn = false;
    st.w1 = 1.0f;
  }

  float k = margin - s;
  if (ctx.treasury > 0.0f) k *= 1.05f;
  if (ctx.treasury > ctx.gdp / 60.0f) k *= 1.15f;
  if (producing) k += 4.0f * s + 1.0f;
  if (w.W1 > 0.0f) k -= s;
  // With s 0.5, margin 0.95, a producing product, W1 above 0 and an empty treasury, k is 0.45 + 3
  // - 0.5 = 2.95.
  const float reserve = db * 2.0f * std::max(w.W1, st.w0) * k;
  const float priceCap = w.W2 * (ctx.v < 1.0f ? economy::Root4(ctx.v) : 1.0f);
  // Setting 9 can only rise here; the cap limits the new candidate, not a higher value already
  // held.
  st.w9 = std::max(st.w9, std::min(priceCap, reserve));

  // Must follow every change to take-in and setting 2, and replaces any earlier setting 1. Demand
  // 80, capacity 100 and setting 2 at 1 give 0.88 when the stock is under five daily needs, and 1
  // when it is under one.
  if (st.takeIn && r.R3 > 0.0f && r.R2 > 0.0f) {
    float share = st.w2;
    if (n * 5.0f > r.R1) share += 0.1f;
    if (n > r.R1) share += 0.4f;
    st.w1 = std::min(r.R3 / r.R2 * share, 1.0f);
  }

  Store(st, block);
  return out;
}

}  // namespace land_rules
