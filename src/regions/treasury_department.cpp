// The treasury department's daily step: the minister reads the region's finances, builds the
// department's advice, passes advice to the other departments, sets the eight tax rates and the
// eight social spending levels, repays or takes a loan, raises the treasury's news and keeps the
// department's two averages.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "regions/finance_departments.h"
#include "regions/treasury_rules.h"
#include "world/loans.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

using finance_departments::FinanceTerms;
using finance_departments::Minister;

constexpr int kLines = 8;

// Events of the treasury.
constexpr int kLowApprovalEvent = 176;
constexpr int kApprovalEvent = 102;
constexpr int kSpendingReviewEvent = 15;
constexpr int kUnrestEvent = 444;
constexpr int kRepaymentAdviceEvent = 989;
constexpr int kLoanAdviceEvent = 260;

// Option bits of the treasury record beside the eight lock bits.
constexpr uint32_t kOptionKeepRate8 = 1u << 5;
constexpr uint32_t kOptionKeepWord26 = 1u << 8;
constexpr uint32_t kOptionKeepTaxes = 1u << 16;
constexpr uint32_t kOptionAdviceOnly = 1u << 18;
constexpr uint32_t kOptionKeepAll = 1u << 20;

// Loan flags of the confirmed state that stop the department (a loan or repayment under way).
constexpr uint32_t kRepaymentPending = 0x10;
// Two bits, 0x20 and 0x08; either one holds back a new loan.
constexpr uint32_t kLoanPending = 0x28;
constexpr int kLoanTermMonths = 12;

// When the treasury has no daily expenses to measure its reserve against, it holds this many days.
constexpr float kReserveDaysWithoutExpenses = 1000.0f;

// The working figures of one daily step. UpdateTreasury fills T, A, g, R and v, BuildAdvice
// derives floorA, c, advice and K from them, and the later steps read the result. The row is a
// copy, so the write to the region's settings at the end of the step does not change what these
// steps see.
struct Treasury {
  CWorld& world;
  CRegion& region;
  SettingRow row;
  Minister minister;
  FinanceTerms fin;
  float T = 0.0f;  // the treasury
  float A = 0.0f;  // the spending average
  float c = 0.0f;  // the civil margin
  float g = 0.0f;  // the balance against GDP, less the minister's skill
  float R = 0.0f;  // days the reserve lasts
  float v = 0.0f;  // the price level
  float floorA = 0.0f;
  uint32_t advice = 0;
  uint32_t K = 0;
  uint32_t others[6] = {};  // advice bits passed to the other departments, by department row

  // Bit k locks line k for the tax rates and the spending levels alike.
  bool Keeps(int k) const { return (row.options & (1u << k)) != 0 || (row.options & kOptionKeepAll) != 0; }

  void Raise(int id, uint32_t p1 = 0, uint32_t p2 = 0) {
    region.RaiseEvent(world, region.regionNumber, id, nullptr, p1, p2, 0, 0, 0, false);
  }
};

// Turns the row's orders into advice bits, then adds those the finances call for. The order
// matters: floorA decides bit 0x200000, that bit decides the share used for c, and c decides later
// bits.
void BuildAdvice(Treasury& t) {
  const uint32_t orders = t.row.orders;
  const float s = t.minister.s;
  const float m = t.minister.m;
  const RegionState& state = t.region.confirmed;

  uint32_t a = 0;
  if (orders & (1u << 2)) a |= 0x100;
  if (orders & (1u << 4)) a |= 0x800000;
  if (orders & (1u << 9)) a |= 0x800004;
  if (orders & (1u << 10)) a |= 0x62;
  if (orders & (1u << 21)) a |= 0x10020C2;
  if (orders & (1u << 22)) a |= 0x83000000;

  t.floorA = treasury_rules::ApprovalFloor(t.T);
  // With a floor of 0.5 and s of 0.1 the bit is set once approval drops below 0.45.
  if (t.floorA - 0.5f * s > t.region.civApproval) a |= 0x200000;

  a |= treasury_rules::LowLineAdvice(state.socialSpending, t.v, s);

  // Approval 0.5, A 0.4 and s 0.1 give c = 0.2 at the usual share, and 0.16 once approval is under
  // its floor.
  const float share = (a & 0x200000) != 0 ? 0.6f : 0.5f;
  t.c = t.region.civApproval - share * t.A - s;
  // The two additions stack: a treasury below zero passes both tests and gains 0.2.
  if (t.T < 2e9f) t.c += 0.1f;
  if (t.T < 0.0f) t.c += 0.1f;

  if (orders & (1u << 8)) a |= 4;
  if (orders & (1u << 5)) a |= 0x8000;
  if (t.g < -1.0f) a |= 0x1C;
  if (orders & (1u << 4)) {
    if (t.g < 0.0f)
      a |= 0xC;
    else if (t.g > 1.0f)
      a |= 2;
  }
  if (t.c < -0.1f) a |= 2;
  if (t.region.inflation > 0.2f - 0.05f * m) a |= 0x80;

  // One branch at most is taken. Bit 0x100 leads PlanLoans to borrow and 0x200 to repay. With m 1
  // and s 0.25 the first branch needs a reserve of less than 1.5 days.
  if (2.0f * m - 2.0f * s > t.R)
    a |= 0x10C;
  else if (t.R > 20.0f && (orders & 0x100) == 0)
    a |= 0x200;
  else if (t.fin.dailyExpenses > t.T || (t.T < 1e9f && (orders & 0x600) == 0))
    a |= 0x100;
  if (state.socialSpending[2] < 1.0f && t.R > 30.0f) a |= 0x4000000;
  if (t.R > 20.0f && t.c < 20.0f && ((orders | a) & 0x100) == 0) a |= 2;

  // Only today's own bits are stored with the row. K also holds the advice stored before and the
  // orders, so a bit raised today still acts at the next step but is not carried further by K.
  t.advice = a;
  t.K = t.row.advice | a | orders;
}

void RaiseTreasuryEvents(Treasury& t) {
  const CRegion& region = t.region;
  const float s = t.minister.s;
  const float civ = region.civApproval;
  if (civ < 0.24f - 0.5f * s) t.Raise(kLowApprovalEvent);
  const float threshold = t.floorA - 0.5f * s;
  // Raised on every run, unlike the other events here. Approval travels as the raw bits of the
  // float, so a reader must cast it back; the second parameter tells whether it is under the
  // floor.
  t.Raise(kApprovalEvent, std::bit_cast<uint32_t>(civ), threshold > civ ? 1u : 0u);

  float ratings = 0.0f;
  for (float e : region.socialEffects) ratings = ratings + e;
  if (ratings / static_cast<float>(kLines) < 0.5f && t.A < 0.25f && (t.row.options & kOptionKeepAll) != 0 &&
      treasury_rules::RhythmDue(t.world, region.territoryTotal, 500, 51))
    t.Raise(kSpendingReviewEvent);
  if (civ < 0.25f && region.milApproval < 0.4f && region.confirmed.defcon == 4) t.Raise(kUnrestEvent);
}

// The bits are only collected here; they reach the other departments' rows when UpdateTreasury
// writes both copies.
void AdviseOtherDepartments(Treasury& t) {
  const uint32_t K = t.K;
  uint32_t* o = t.others;
  if (K & 0x8) {
    o[department::kOperations] |= 1;
    o[department::kDefence] |= 32;
    o[department::kState] |= 1;
    o[department::kLand] |= 1;
    o[department::kResearch] |= 2;
  }
  if (K & 0x100) {
    o[department::kLand] |= 0x1C0;
    if (!t.region.confirmed.warSet.Any() || t.T < 0.0f) o[department::kLand] |= 32;
  }
  if (K & 0x4) o[department::kLand] |= 0x110;
}

// The eight tax rates and word 26, from the confirmed copy into `rates` and `word26`.
void SetTaxRates(const Treasury& t, float (&rates)[kLines], float& word26) {
  using treasury_rules::kMaxTaxRates;
  const uint32_t K = t.K;
  const float s = t.minister.s;
  const float A = t.A;
  const float c = t.c;
  const float g = t.g;
  // f is the average the rates should reach. The rules below move f, and the scaling at the end
  // applies f / A to each unlocked rate: A 0.4 and f 0.384 cut them by 4 percent.
  float f = A;

  if (K & 0x2) {
    if (A > 0.1f - 0.5f * s) {
      // The cut depends on g and c: half a percent for g between -1 and 0 with c negative, 4
      // percent for g above 0 with c negative, 1 percent for g above 1 otherwise. At g of -1 or
      // less there is none.
      if (g <= 0.0f) {
        if (g > -1.0f && c < 0.0f) f = A * 0.995f;
      } else if (c < 0.0f) {
        f = A * 0.96f;
      } else if (g > 1.0f) {
        f = A * 0.99f;
      }
    }
  }
  if ((K & 0x4) && c > 0.0f) {
    // A rate grows by a hundredth of its maximum, never beyond it.
    if (g < -1.0f)
      for (int k = 0; k < kLines; ++k)
        if (!t.Keeps(k) && rates[k] < kMaxTaxRates[k])
          rates[k] = std::min(rates[k] + kMaxTaxRates[k] * 0.01f, kMaxTaxRates[k]);
    // The limit passed falls as the reserve grows: 0.8 with no reserve, 0.6 at 4 days.
    f = treasury_rules::StepUpBelow(f, 0.8f - 0.05f * t.R, 1.02f);
  }
  // Without bit 0x2 the target creeps up. When both conditions hold the steps multiply to about
  // 1.5 percent; with c between -0.15 and -0.1 only the second can apply.
  if ((K & 0x2) == 0) {
    if (c > -0.1f) f = f * 1.005f;
    if (t.fin.dailyExpenses > t.T && c > -0.15f) f = f * 1.01f;
  }
  // A zero rate would stay zero under any factor, so it first gets a tenth of its maximum.
  for (int k = 0; k < kLines; ++k)
    if (!t.Keeps(k) && rates[k] == 0.0f) rates[k] = kMaxTaxRates[k] * 0.1f;
  if (K & 0x8040) {
    // Cuts the rates themselves and not f, so it works even when the target average has not moved.
    for (int k : {2, 3})
      if (!t.Keeps(k)) rates[k] = rates[k] * 0.996f;
  }
  if ((K & 0x40) && (t.row.options & kOptionKeepRate8) == 0 && !t.Keeps(7)) rates[7] = rates[7] * 0.996f;

  // Rates are scaled toward the target average; with no average to scale from they stay.
  if (f != A && A > 0.0f) {
    // The target is capped at 0.95: with A 0.94 and f 0.954 the factor is 0.95 / 0.94, about
    // 1.011.
    const float factor = std::min(f, 0.95f) / A;
    for (int k = 0; k < kLines; ++k)
      if (!t.Keeps(k)) rates[k] = std::min(rates[k] * factor, kMaxTaxRates[k]);
    if ((t.row.options & kOptionKeepWord26) == 0) word26 = treasury_rules::ClampWord26(word26 * factor);
  }
}

// The loan among the world's loans that this region owes to the world market with the highest
// rate (its id and amount, read under the loans lock), or none.
struct OwedLoan {
  uint32_t id = 0;
  float amount = 0.0f;
  float rate = 0.0f;
};
std::optional<OwedLoan> DearestWorldLoan(CWorld& world, int debtor) {
  std::optional<OwedLoan> best;
  world.ForEachLoan([&](const CLoans& loan) {
    const LoanRecord& rec = loan.rec;
    // Written as a negated comparison so that an amount that is not a number is passed over too.
    if (rec.status != loan_status::kOpen || rec.debtor != debtor || rec.creditor != 0 || !(rec.amount >= 1.0f)) return;
    // Copies the fields, so nothing points into the loan list afterwards. Of equal rates the first
    // one met is kept.
    if (!best || rec.rate > best->rate) best = OwedLoan{rec.id, rec.amount, rec.rate};
  });
  return best;
}

enum class LoanAction { kNone, kRepay, kTake };

struct LoanPlan {
  LoanAction action = LoanAction::kNone;
  uint32_t loanId = 0;
};

// Decides on one action at most and leaves it to CarryOut. Repaying needs a treasury above twice
// the loan, hence above zero, while borrowing with bit 0x200 set needs one below zero, so the
// second branch cannot replace a planned repayment.
LoanPlan PlanLoans(Treasury& t) {
  const CRegion& region = t.region;
  const uint32_t K = t.K;
  const float s = t.minister.s;
  const float m = t.minister.m;
  const uint32_t stateFlags = region.confirmed.stateFlags;
  const bool adviceOnly = (t.row.options & kOptionAdviceOnly) != 0;
  LoanPlan plan;

  // With m 1 the reserve must exceed 7 days, and the treasury plus a month's share of the yearly
  // balance must not be negative.
  if ((K & 0x200) && (stateFlags & kRepaymentPending) == 0 && m * 10.0f + t.R > 17.0f &&
      t.fin.yearlyBalance / 12.0f + t.T >= 0.0f) {
    if (adviceOnly) {
      t.Raise(kRepaymentAdviceEvent);
    } else if (const std::optional<OwedLoan> loan = DearestWorldLoan(t.world, region.regionNumber);
               loan && t.T > 2.0f * loan->amount) {
      plan = {LoanAction::kRepay, loan->id};
    }
  }

  const bool loansAllowed = (t.world.sessionSettings.setupFlags & session_setup::kDebtFree) == 0;
  if ((K & 0x100) && ((K & 0x200) == 0 || t.T < 0.0f) && (stateFlags & kLoanPending) == 0 &&
      region.creditRating > (m + 1.0f) * 0.1f - 0.5f * s && loansAllowed) {
    const float rate = region.GetLoanInterestRate(t.world, kLoanTermMonths);
    const float limit = region.GetBorrowingLimit();
    // The highest acceptable interest rate grows with need. With m and s at 0, a reserve of 5 days
    // and a limit below the treasury, it is 0.1 + 0.1 = 0.2.
    float allowance = t.R < 2.0f ? 0.15f : 0.1f;
    if (limit > t.T) allowance += 0.1f;
    if (t.T < 0.0f) allowance += 0.1f;
    if (0.1f - m * 0.1f + s * 0.2f + allowance > rate && limit > region.gdp * 0.0001f) {
      if (adviceOnly)
        t.Raise(kLoanAdviceEvent, std::bit_cast<uint32_t>(limit));
      else
        plan = {LoanAction::kTake, treasury_rules::NewLoanId(region)};
      // Passed on even when the minister only advises and no loan is taken.
      t.others[department::kLand] |= 0xE0;
    }
  }
  return plan;
}

// Each action runs twice, first with false and then with true. The loan id was fixed in the plan,
// so both calls name the same loan.
void CarryOut(Treasury& t, const LoanPlan& plan) {
  switch (plan.action) {
    case LoanAction::kRepay:
      t.region.RepayLoan(t.world, false, plan.loanId);
      t.region.RepayLoan(t.world, true, plan.loanId);
      break;
    case LoanAction::kTake:
      t.region.TakeLoan(t.world, false, plan.loanId, kLoanTermMonths);
      t.region.TakeLoan(t.world, true, plan.loanId, kLoanTermMonths);
      break;
    case LoanAction::kNone:
      break;
  }
}

}  // namespace

void CRegion::UpdateTreasury(CWorld& world) {
  const SettingRow& row = confirmed.settingRows[department::kTreasury];
  if (!finance_departments::Acts(row)) return;

  // Takes the figures once at the start; later changes to the region do not reach them.
  Treasury t{world, *this, row, finance_departments::MinisterOf(world, row),
             finance_departments::FinanceTermsOf(*this)};
  t.T = treasury;
  t.v = priceIndex;
  t.A = GetSpendingAverage(true);
  t.g = t.fin.growth - t.minister.s;
  t.R =
      treasury_rules::ReserveDays(t.fin.yearlyBalance / 365.0f + t.T, t.fin.dailyExpenses, kReserveDaysWithoutExpenses);

  BuildAdvice(t);
  RaiseTreasuryEvents(t);
  AdviseOtherDepartments(t);

  float rates[kLines];
  // Rates and levels are worked out on local arrays so that both state copies receive identical
  // numbers. With the taxes kept, the confirmed values are written back as they were.
  std::copy(std::begin(confirmed.budgetRates), std::end(confirmed.budgetRates), rates);
  float word26 = confirmed.budgetValue8;
  if ((row.options & kOptionKeepTaxes) == 0) SetTaxRates(t, rates, word26);

  // Must come before the write below, because it can add advice for the land department.
  const LoanPlan plan = PlanLoans(t);

  float levels[kLines];
  std::copy(std::begin(confirmed.socialSpending), std::end(confirmed.socialSpending), levels);
  treasury_rules::SpendingInputs in;
  in.K = t.K;
  in.s = t.minister.s;
  in.v = t.v;
  in.T = t.T;
  in.B = t.fin.yearlyBalance;
  in.g = t.g;
  in.dailyExpenses = t.fin.dailyExpenses;
  for (int k = 0; k < kLines; ++k) {
    in.keep[k] = t.Keeps(k);
    in.ratings[k] = socialEffects[k];
    in.costRates[k] = socialCostRates[k];
    in.defaults[k] = world.economy != nullptr ? world.economy->socialDefaults[k] : 0.0f;
  }
  treasury_rules::SetSpendingLevels(in, levels);

  const uint32_t newAdvice = t.advice;
  const uint32_t(&others)[6] = t.others;
  // The treasury's advice is replaced, while the other rows gain bits by OR, so advice already
  // waiting there survives.
  finance_departments::WriteBothCopies(*this, [&](RegionState& state) {
    std::copy(std::begin(rates), std::end(rates), state.budgetRates);
    state.budgetValue8 = word26;
    std::copy(std::begin(levels), std::end(levels), state.socialSpending);
    state.settingRows[department::kTreasury].advice = newAdvice;
    for (int d = 0; d < 6; ++d)
      if (d != department::kTreasury) state.settingRows[d].advice |= others[d];
  });

  // The loan comes after the settings are written, and t.T keeps its earlier value: money borrowed
  // now does not count as a positive treasury in the average below.
  CarryOut(t, plan);

  float(&averages)[2][6] = departmentAverages;
  const int entry = department_average::kTreasury;
  averages[1][entry] = finance_departments::Average50(averages[1][entry], 1, 2.0f * civApproval);
  // The sample adds 1 for a treasury above zero: with approval 0.6 and credit rating 0.5 it is
  // 2.1.
  averages[0][entry] =
      finance_departments::Average50(averages[0][entry], 3, (t.T > 0.0f ? 1.0f : 0.0f) + civApproval + creditRating);
}
