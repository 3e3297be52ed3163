/*
 * Works out the treasury's figures from the values handed in and keeps no state of its own.
 * SetSpendingLevels is the largest part: it takes the eight levels through a rise toward
 * LineTarget, a trim of costly lines, an extra rise, a cut while saving and a rise on advice. Each
 * pass starts from the levels the one before it left, so their order shapes the result.
 */
#include "regions/treasury_rules.h"

#include <algorithm>

#include "regions/economy_math.h"
#include "world/region.h"
#include "world/world.h"

namespace treasury_rules {
namespace {

constexpr int kLines = 8;
constexpr float kHighestLevel = 2.0f;

// The advice bit that asks for more of each line: the seventh (line 3) also while the treasury is
// not above 0; the eighth line has none.
constexpr uint32_t kLineAdviceMasks[kLines] = {0x81000000, 0x82000000, 0x4000000,  0x8000000,
                                               0x80000000, 0x20000000, 0x40000000, 0};
constexpr int kLineGrowingInDebt = 2;

// The treasury's weight: 4 above 1e10, 2 above 1e9, else 1.
float TreasuryFactor(float treasury) {
  if (treasury > 1e10f) return 4.0f;
  if (treasury > 1e9f) return 2.0f;
  return 1.0f;
}

// The limit kHighestLevel holds for the base only; the factors after it stack and may carry the
// target past it. With v 1, a default of 0.5, b 0.7 and t 1, the base is 0.55 and the target, with
// no cut, about 0.604.
float LineTarget(const SpendingInputs& in, int k, float b, float t) {
  const float d = in.defaults[k] * b * 2.0f * in.v;
  float target = std::min(0.5f * (0.4f * in.v * in.v + std::min(d, b)), kHighestLevel);
  if (in.T < 0.0f) target *= 0.5f;
  if (in.T < -1e9f) target *= 0.5f;
  if (2.0f * in.dailyExpenses > in.T) target *= 0.5f;
  if (in.B < 0.0f) target *= 0.6f;
  if (in.g < -1.0f) target *= 0.6f;
  if (in.g < -4.0f) target *= 0.6f;
  target *= 1.0f + t * 0.099009894f;
  if (in.g > 0.0f && in.B > 0.0f) target *= 1.2f;
  return target;
}

}  // namespace

float ApprovalFloor(float treasury) {
  if (treasury > 1e11f) return 0.5f;
  if (treasury > 1e10f) return treasury * 1e-12f + 0.4f;
  if (treasury > 2e9f) return treasury * 1e-11f + 0.3f;
  if (treasury > 0.0f) return treasury * 5e-10f + 0.2f;
  return 0.2f;
}

uint32_t LowLineAdvice(const float (&levels)[8], float v, float s) {
  uint32_t advice = 0;
  if (levels[2] < 0.45f * v) advice |= 0x4000000;
  const struct {
    int line;
    uint32_t bit;
  } lows[] = {{0, 0x1000000}, {1, 0x2000000}, {3, 0x8000000}, {4, 0x10000000}, {5, 0x20000000}, {6, 0x40000000}};
  for (const auto& low : lows)
    if (levels[low.line] < 0.3f * v - s) advice |= low.bit;
  if (levels[7] < 0.4f * v - s) advice |= 0x80000000;
  return advice;
}

float ReserveDays(float reserve, float dailyExpenses, float withoutExpenses) {
  if (!(dailyExpenses > 0.0f)) return reserve >= 0.0f ? withoutExpenses : 0.0f;
  return economy::Divide(reserve, dailyExpenses, reserve >= 0.0f ? withoutExpenses : 0.0f);
}

uint32_t NewLoanId(const CRegion& region) {
  // Region 5 with loansTaken 3 gives 0x05800003. The parts stay apart only while loansTaken is
  // below 0x800000.
  return static_cast<uint32_t>(region.regionNumber) << 24 | 0x800000u | region.loansTaken;
}

bool RhythmDue(const CWorld& world, int32_t base, uint32_t period, uint32_t residue) {
  if (period == 0) return false;
  const int64_t sum = static_cast<int64_t>(base) + world.sessionSettings.sessionRandom + world.gameState.batchCounter;
  const int64_t p = static_cast<int64_t>(period);
  // The remainder takes the sign of the sum, so the period is added and reduced again: a sum of -3
  // with period 7 gives 4.
  return ((sum % p) + p) % p == static_cast<int64_t>(residue);
}

void SetSpendingLevels(const SpendingInputs& in, float (&levels)[8]) {
  const float s = in.s;
  const float t = TreasuryFactor(in.T);
  const bool saving = (in.K & 0x800008) != 0;
  const float b = (saving ? 0.4f : 0.7f) - s;

  for (int k = 0; k < kLines; ++k) {
    if (in.keep[k]) continue;
    const float target = LineTarget(in, k, b, t);
    if (target > in.ratings[k] && target > levels[k]) levels[k] = levels[k] + (0.2f - s) * 0.05f;
  }

  // No line may take more than a quarter of what all lines cost.
  float total = 0.0f;
  // Kept lines count in the total although they are not trimmed. It is fixed before the trim, so
  // cutting one line does not change the test of the next.
  for (int k = 0; k < kLines; ++k) total = total + levels[k] * in.costRates[k];
  for (int k = 0; k < kLines; ++k)
    if (!in.keep[k] && levels[k] * in.costRates[k] > 0.25f * total) levels[k] = levels[k] * 0.99f;

  if ((in.K & 0x600000) != 0 && in.T > 2.0f * in.dailyExpenses && in.B > 0.0f) {
    for (int k = 0; k < kLines; ++k) {
      if (in.keep[k]) continue;
      const float below = (in.defaults[k] * 2.0f * t + 0.4f * in.v) * 0.5f;
      // With s 0.1 and v 1 the cap is 0.5 at t 1 and 1.0 at t 4; the min below stops the last step
      // at it.
      const float cap = std::min(economy::Sqrt(t) * (0.6f - s) * in.v, kHighestLevel);
      if (levels[k] < below && levels[k] < cap) levels[k] = std::min(levels[k] + (0.3f - s) * 0.05f, cap);
    }
  }

  if (saving) {
    float v = in.v;
    if (in.T < 0.0f) v *= 0.5f;
    if (in.g < -1.0f) v *= 0.8f;
    if (in.g < -4.0f) v *= 0.8f;
    if (in.B < 0.0f) v *= 0.8f;
    if (2.0f * in.dailyExpenses > in.T) v = std::min(v, 1.0f);
    // An s of 0.1 gives a factor of 0.985, or 0.965 when a day's expenses exceed the treasury and
    // the balance is negative.
    float factor = 1.0f - (s + 0.2f) * 0.05f;
    if (in.dailyExpenses > in.T && in.B < 0.0f) factor -= 0.02f;
    for (int k = 0; k < kLines; ++k)
      if (!in.keep[k] && in.ratings[k] > in.defaults[k] * v - s) levels[k] = levels[k] * factor;
  }

  for (int k = 0; k < kLines; ++k) {
    if (in.keep[k] || (in.K & kLineAdviceMasks[k]) == 0) continue;
    if (!(in.T > 0.0f) && k != kLineGrowingInDebt) continue;
    if (in.ratings[k] < 1.18f - s && levels[k] < kHighestLevel) levels[k] = std::min(levels[k] + 0.01f, kHighestLevel);
  }
}

}  // namespace treasury_rules
