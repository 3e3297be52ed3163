#pragma once
// The treasury department's rules that stand apart from the region: the approval floor, the advice
// on low spending lines, the reserve in days, the daily steps of a value toward a target, the loan
// id, the rhythm of the rare news and the eight social spending levels.
#include <array>
#include <cstdint>

#include "regions/region_values.h"

class CRegion;
class CWorld;

namespace treasury_rules {

// The highest value of each of the eight tax rates: the rates a region starts with.
inline constexpr const std::array<float, kBudgetRateCount>& kMaxTaxRates = kDefaultBudgetRates;

// Word 26 (budget value 8) scaled with the tax rates: at most the limit that the rescale by commands
// keeps too.
inline float ClampWord26(float value) { return value > kBudgetValue8Limit ? kBudgetValue8Limit : value; }

// The civilian approval the treasury aims for, rising with the treasury.
float ApprovalFloor(float treasury);

// The advice bits of the spending lines that stand low for the price level v and skill s.
uint32_t LowLineAdvice(const float (&levels)[8], float v, float s);

// Days that `reserve` lasts at `dailyExpenses`; `withoutExpenses` when nothing is spent (0 for a
// reserve below 0).
float ReserveDays(float reserve, float dailyExpenses, float withoutExpenses);

// A rule "value x factor while below the target" is one step per daily call: a loop would never end
// for a value of 0.
inline float StepUpBelow(float value, float target, float factor) { return value < target ? value * factor : value; }

// The id of a loan the region takes for itself: its number in the top byte, 0x800000, and the
// number the loan gets among the region's loans.
uint32_t NewLoanId(const CRegion& region);

// True on the days when (base + the session's start value + the count of days run) mod period is
// residue: the same days on every machine of a session.
bool RhythmDue(const CWorld& world, int32_t base, uint32_t period, uint32_t residue);

// What the social spending step reads.
struct SpendingInputs {
  uint32_t K = 0;  // the treasury's combined advice and orders
  float s = 0.0f;
  float v = 0.0f;  // the price level
  float T = 0.0f;  // the treasury
  float B = 0.0f;  // the yearly balance
  float g = 0.0f;  // the balance against GDP
  float dailyExpenses = 0.0f;
  bool keep[8] = {};
  float ratings[8] = {};    // the social effects, one per line
  float costRates[8] = {};  // the cost of a line at level 1
  float defaults[8] = {};   // the world's social defaults
};
// The eight social spending levels after the day's step (locked lines untouched).
void SetSpendingLevels(const SpendingInputs& in, float (&levels)[8]);

}  // namespace treasury_rules
