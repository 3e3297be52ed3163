#pragma once
// What the treasury and land departments' daily steps share: whether the department acts, its
// minister's two skill values, the region's finance terms that both weigh, the writing of settings
// into both state copies, and the departments' 50-day averages.
//
// The steps run on the simulation thread under the simulation lock and read only the confirmed copy
// and the record; what they decide is written to the confirmed copy and, under the working-copy
// lock, to the working copy, so no outstanding change is counted.
#include <cstdint>
#include <mutex>

#include "world/region.h"

class CWorld;

namespace finance_departments {

// A department acts while its post is filled (the "enabled" word) and its minister is in charge.
bool Acts(const SettingRow& row);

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

// Runs `change` (a function of a RegionState&) on the confirmed copy, then on the working copy under
// its lock: both copies receive the same values.
template <typename Change>
void WriteBothCopies(CRegion& region, Change&& change) {
  change(region.confirmed);
  std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  change(region.working);
}

// A 50-day moving average over k inputs: (old x (50 - k) + their sum) x 0.02, at most 1.0.
float Average50(float old, int inputs, float sum);

}  // namespace finance_departments
