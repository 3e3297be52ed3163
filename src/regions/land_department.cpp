// The land department's daily step: the minister walks the region's eleven products and sets each
// product's settings from the region's product row, the world market and the region's finances,
// then keeps the department's two averages.
#include <algorithm>
#include <cstdint>

#include "regions/economy_math.h"
#include "regions/finance_departments.h"
#include "regions/land_rules.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

constexpr int kProducts = 11;
constexpr int kSupplyEvent = 307;
// A product in deficit counts as short of money below this many units of the world's value factor.
constexpr float kReserveLineUnits = 2e10f;

uint32_t OrdersAdvice(uint32_t orders) {
  uint32_t advice = 0;
  if (orders & (1u << 4)) advice |= 0xE8;
  if (orders & (1u << 10)) advice |= 0x800;
  if (orders & (1u << 12)) advice |= 0x1E8;
  return advice;
}

}  // namespace

void CRegion::UpdateLand(CWorld& world) {
  const SettingRow& row = confirmed.settingRows[department::kLand];
  if (!finance_departments::Acts(row) || world.economy == nullptr) return;

  const finance_departments::Minister minister = finance_departments::MinisterOf(world, row);
  const finance_departments::FinanceTerms fin = finance_departments::FinanceTermsOf(*this);
  const uint32_t orders = row.orders;

  // Orders 1 and 2 start the advice afresh: yesterday's advice is dropped with it.
  const uint32_t oldAdvice = (orders & 0x6) != 0 ? 0u : row.advice;
  uint32_t advice = OrdersAdvice(orders);
  uint32_t K = oldAdvice | advice | orders;
  if ((K & 0x1) && treasury < 0.0f) {
    K |= 0x8000;
    advice |= 0x8000;
  }

  const uint32_t defenceOrders = confirmed.settingRows[department::kDefence].orders;
  if ((defenceOrders & 0x18) != 0 && (K & 0x2) == 0)
    RaiseEvent(world, regionNumber, kSupplyEvent, nullptr, 0, 0, 0, 0, 0, false);

  land_rules::Context ctx;
  ctx.K = K;
  ctx.orders = orders;
  ctx.s = minister.s;
  ctx.m = minister.m;
  ctx.v = priceIndex;
  ctx.treasury = treasury;
  ctx.gdp = gdp;
  ctx.B = fin.yearlyBalance;
  ctx.g = fin.growth;
  ctx.yearlyIncome = fin.yearlyIncome;
  ctx.dailyOutlay = fin.dailyExpenses;
  ctx.reserveLine = world.economy->wmRelRate * kReserveLineUnits;
  ctx.hasParent = parentRegion != 0;
  ctx.noElectricitySale = (world.sessionSettings.setupFlags & session_setup::kNoElecSale) != 0;

  ProductBlock blocks[kProducts];
  std::copy(std::begin(confirmed.productBlocks), std::end(confirmed.productBlocks), blocks);
  int covered = 0;
  for (int p = 0; p < kProducts; ++p) {
    const land_rules::RowValues r = land_rules::RowValuesOf(productRows[p]);
    if (!land_rules::IsShort(r, minister.m)) ++covered;
    if ((row.options & (1u << p)) != 0) continue;
    ctx.shortfallRatio = GetProductShortfallRatio(world, p);
    const land_rules::Outcome out =
        land_rules::ApplyProductRules(p, r, land_rules::WorldTermsOf(world.economy->rows[p]), ctx, blocks[p]);
    advice |= out.advice;
    if (out.event != 0)
      RaiseEvent(world, regionNumber, out.event, nullptr, static_cast<uint32_t>(p), 0, 0, 0, 0, false);
  }

  finance_departments::WriteBothCopies(*this, [&](RegionState& state) {
    for (int p = 0; p < kProducts; ++p)
      if ((row.options & (1u << p)) == 0) state.productBlocks[p] = blocks[p];
    state.settingRows[department::kLand].advice = advice;
  });

  // How well the land keeps the region supplied: the share of products not short, and the trade
  // balance (exports against imports, at most 1).
  const float coverage = static_cast<float>(covered) / static_cast<float>(kProducts);
  const float trade = imports > 0.0f ? std::min(economy::Divide(exports, imports, 0.0f), 1.0f) : 1.0f;
  float(&averages)[2][6] = departmentAverages;
  const int entry = department_average::kLand;
  averages[0][entry] = finance_departments::Average50(averages[0][entry], 2, coverage + trade);
  averages[1][entry] = finance_departments::Average50(averages[1][entry], 1, coverage);
}
