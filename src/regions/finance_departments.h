#pragma once
// What the treasury and land departments' daily steps share beyond the cabinet's common helpers
// (regions/cabinet_steps.h): the minister's skills as both weigh them and the region's finance terms.
//
// The steps run on the simulation thread under the simulation lock and read only the confirmed copy
// and the record; what they decide is written to the confirmed copy and, under the working-copy
// lock, to the working copy, so no outstanding change is counted.
#include "regions/cabinet_steps.h"

class CWorld;

namespace finance_departments {

// The minister's skills as the steps use them: s = first skill x 0.1 and m = second skill + 0.1.
// A minister outside the leader table has both skill values 0.
struct Minister {
  float s = 0.0f;
  float m = 0.1f;
};
Minister MinisterOf(const CWorld& world, const SettingRow& row);

// The region's finances as its departments weigh them, from the confirmed budget and the figures
// of the last published day.
struct FinanceTerms {
  float yearlyBalance = 0.0f;  // B: the year's money left over at today's rates
  float dailyExpenses = 0.0f;  // the day's outlay at today's rates
  float yearlyIncome = 0.0f;   // the budget's yearly balance (the amount the days add to the treasury)
  float growth = 0.0f;         // B / GDP x 25 (0 without a positive GDP)
};
FinanceTerms FinanceTermsOf(const CRegion& region);

}  // namespace finance_departments
