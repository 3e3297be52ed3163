/*
 * Gives the finance figures and minister skills that department steps weigh, without changing any
 * region or world data. Skills come from the raw leader record by byte offset; the finance terms
 * combine yearly budget figures with daily flows, so each flow is scaled to the unit of the term
 * it enters.
 */
#include "regions/finance_departments.h"

#include <cstddef>
#include <cstring>

#include "regions/economy_math.h"
#include "world/game_data_records.h"
#include "world/world.h"

namespace finance_departments {
namespace {

constexpr float kDaysPerYear = 365.0f;

// The leader table's columns 10 and 16 hold a minister's two skill values; they are read by their
// place in the stored leader record.
constexpr size_t kFirstSkillOffset = 44;
constexpr size_t kSecondSkillOffset = 68;
// Keeps the later of the two reads inside the record if its layout shrinks; it does not notice a
// field that moves.
static_assert(kSecondSkillOffset + sizeof(float) <= sizeof(StoredLeader));

float LeaderFloatAt(const StoredLeader& leader, size_t offset) {
  float value = 0.0f;
  // Copying the bytes avoids reading a float through a pointer of another type.
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&leader) + offset, sizeof value);
  return value;
}

}  // namespace

bool Acts(const SettingRow& row) {
  const bool enabled = row.filled != 0 || row.byte1 != 0;
  return enabled && row.standing != 0;
}

Minister MinisterOf(const CWorld& world, const SettingRow& row) {
  float first = 0.0f;
  float second = 0.0f;
  // An index past the table leaves both skills 0, which yields s = 0 and m = 0.1.
  if (row.leaderIndex < world.leaders.size()) {
    const StoredLeader& leader = world.leaders[row.leaderIndex];
    first = LeaderFloatAt(leader, kFirstSkillOffset);
    second = LeaderFloatAt(leader, kSecondSkillOffset);
  }
  return {first * 0.1f, second + 0.1f};
}

FinanceTerms FinanceTermsOf(const CRegion& region) {
  const RegionState& state = region.confirmed;
  // The recurring outlay of a day beside the budget: upkeep, building, research and programmes.
  const float recurring = region.facilityUpkeep + region.structureUpkeep + region.constructionSpending +
                          region.researchPaidShown + region.programmePaidShown;
  const float receipts = region.marketSales + region.interestReceived;
  const float dailyOverdraft = region.overdraftInterest * economy::kDayFactor;
  float extraIncome = 0.0f;
  for (float value : region.extraIncome) extraIncome = extraIncome + value;

  FinanceTerms terms;
  // Daily flows are multiplied by 365, while the budget totals and the extra income enter
  // unscaled. Unpaid construction counts once, at half its amount.
  terms.yearlyBalance = (state.incomeTotal - state.expenseTotal) - kDaysPerYear * recurring +
                        kDaysPerYear * (receipts - region.marketPurchases - region.interestPaid) + extraIncome -
                        0.5f * region.unpaidConstruction -
                        kDaysPerYear * (region.loanShortfall + region.researchUnpaid + dailyOverdraft);
  terms.dailyExpenses = state.expenseTotal * economy::kDayFactor + recurring + region.marketPurchases +
                        region.interestPaid + dailyOverdraft;
  terms.yearlyIncome = state.budgetBalance;
  // A balance of 2 on a GDP of 100 gives 0.02 x 25 = 0.5.
  terms.growth = region.gdp > 0.0f ? economy::Divide(terms.yearlyBalance, region.gdp, 0.0f) * 25.0f : 0.0f;
  return terms;
}

float Average50(float old, int inputs, float sum) {
  // With old = 0.5 and two inputs summing to 1.5, the result is (24 + 1.5) x 0.02 = 0.51. Only the
  // top is capped, so negative inputs can take it below 0.
  const float value = (old * static_cast<float>(50 - inputs) + sum) * 0.02f;
  return value > 1.0f ? 1.0f : value;
}

}  // namespace finance_departments
