#include "regions/finance_departments.h"

#include "regions/economy_math.h"
#include "world/world.h"

namespace finance_departments {
namespace {

constexpr float kDaysPerYear = 365.0f;

}  // namespace

Minister MinisterOf(const CWorld& world, const SettingRow& row) {
  const MinisterSkills skills = MinisterSkillsOf(world, row);
  return {skills.skill * 0.1f, skills.second + 0.1f};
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
  terms.yearlyBalance = (state.incomeTotal - state.expenseTotal) - kDaysPerYear * recurring +
                        kDaysPerYear * (receipts - region.marketPurchases - region.interestPaid) + extraIncome -
                        0.5f * region.unpaidConstruction -
                        kDaysPerYear * (region.loanShortfall + region.researchUnpaid + dailyOverdraft);
  terms.dailyExpenses = state.expenseTotal * economy::kDayFactor + recurring + region.marketPurchases +
                        region.interestPaid + dailyOverdraft;
  terms.yearlyIncome = state.budgetBalance;
  terms.growth = region.gdp > 0.0f ? economy::Divide(terms.yearlyBalance, region.gdp, 0.0f) * 25.0f : 0.0f;
  return terms;
}

}  // namespace finance_departments
