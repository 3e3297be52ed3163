#pragma once
// Constant tables and free value functions of the region economy: the government-type factors, the
// default budget rates, the unit category weights, item time bands and level values.
#include <array>
#include <cstdint>

struct TechRecord;

inline constexpr int kGovernmentTypeCount = 8;
inline constexpr int kGovernmentFactorCount = 11;

// Columns of the government-type factor table that callers name.
namespace government_factor {
inline constexpr int kMilitarySalaries = 0;
inline constexpr int kMilitaryCostScale = 7;
inline constexpr int kRecruits = 8;
}  // namespace government_factor

// Value `column` (0..10) of the row of government type `govType`; a type outside 0..7 reads row 0,
// a column outside the row reads 0.
float GovernmentFactor(int govType, int column);
// How strongly a government recruits into the reserve, 0 or more: the magnitude of column 8, which
// the table holds as 0 or a negative number.
float GovernmentRecruitFactor(int govType);

inline constexpr int kBudgetRateCount = 8;
inline constexpr std::array<float, kBudgetRateCount> kDefaultBudgetRates = {0.65f, 0.65f, 0.65f, 0.65f,
                                                                           0.5f,  0.099f, 0.08f, 0.099f};
// The highest budget value 8 (command 20) that a rescale sets.
inline constexpr float kBudgetValue8Limit = 0.05f;

// Weight of a unit category (0..4) in item values; 0 for a category outside.
float UnitCategoryWeight(int category);

// 20 x level + 90.
float GetLevelValue(int level);
// The research time band 0..3 of a technology, from its kind, level and the four values from its cost
// field on.
int GetItemTimeBand(const TechRecord& tech);
