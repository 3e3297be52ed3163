// Loans and credit: a region borrows its whole available credit from the world market at once and
// repays it later. Loans live on the world's loans list, under the loans lock; they are taken and
// repaid by commands 30 and 31, closed by 186 and cancelled between warring regions by 187.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/debug_trace.h"
#include "data/game_date.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// A borrowing limit below this counts as no credit at all.
constexpr float kSmallestLoan = 5000000.0f;
constexpr float kLowestRate = 0.01f;
constexpr int kLoanTakenEvent = 323;
// The longest term a loan can carry: its years are stored in one byte.
constexpr int kLongestTermMonths = 255;

namespace pending {
// The immediate pass sets the loan and repayment bits in the working copy, and the confirmed pass
// clears them there. kCreditChanged is set by both passes of TakeLoan.
constexpr uint32_t kLoan = 0x8;
constexpr uint32_t kRepayment = 0x10;
constexpr uint32_t kCreditChanged = 0x20;
}  // namespace pending

float PrimeRate(const CWorld& world) {
  return world.economy != nullptr && std::isfinite(world.economy->primeRate) ? world.economy->primeRate : 0.0f;
}

void RequestRefreshIfLocal(CWorld& world, const CRegion& region) {
  if (region.regionNumber == LocalRegionIndex(world)) world.Port().RequestFullRefresh();
}

}  // namespace

// 1 January is day 1, so 1 February is day 32.
int DayOfYear(const GameDate& date) {
  const GameDate first = DateFromYmd(date.year, 1, 1);
  return date.dayNumber - first.dayNumber + 1;
}

float CRegion::GetBorrowingLimit() const {
  // Written as a negated comparison so that a GDP that is not a number is refused too.
  if (!(gdp > 0.0f) || !std::isfinite(gdp)) return 0.0f;
  float limit = gdp * 0.005f * creditRating * worldIntegrity * internationalStanding;
  // With a GDP of 2 billion and all ratings at 1, the limit is 20 million without debt, 10 million
  // when debt equals GDP and nothing at twice GDP. The test for a positive limit keeps two
  // negative factors from making credit.
  if (limit > 0.0f) limit *= (2.0f * gdp - nationalDebt - loanPrincipal) / gdp;
  return std::isfinite(limit) && limit >= kSmallestLoan ? limit : 0.0f;
}

float CRegion::GetLoanInterestRate(const CWorld& world, int termMonths) const {
  const float prime = PrimeRate(world);
  const float credit = std::isfinite(creditRating) ? creditRating : 0.0f;
  // Both branches give prime + 0.3 at a credit of 0.2; below that the cap rises to prime + 0.5 at
  // credit 0.
  const float cap = credit >= 0.2f ? prime + 0.3f : 0.5f - credit + prime;
  // Without a positive GDP the debt cannot be weighed: the region pays the highest rate.
  if (!(gdp > 0.0f) || !std::isfinite(gdp)) return std::max(cap, kLowestRate);
  float debt = loanPrincipal + nationalDebt;
  // Subtracting a negative treasury adds the overdraft to the debt.
  if (treasury < 0.0f) debt -= treasury;
  // Debt equal to GDP multiplies the prime rate by the root of 3, about 1.73.
  float rate = std::sqrt(std::max(0.0f, 1.0f + 2.0f * debt / gdp)) * prime;
  if (credit < 1.0f) {
    const float n = static_cast<float>(termMonths);
    // The term matters only for credit below 1: at credit 0.5 and 24 months the rate grows by the
    // root of 2.
    rate *= std::sqrt(std::max(0.0f, 1.0f + (n - credit * n) / 12.0f));
  }
  rate = std::max(rate, kLowestRate);
  rate = std::min(rate, cap);
  return std::isfinite(rate) ? rate : std::max(cap, kLowestRate);
}

// The immediate pass only marks the loan as pending. Amount, rate and money are worked out in the
// confirmed pass, from the region's state at that time.
void CRegion::TakeLoan(CWorld& world, bool confirmedPass, uint32_t loanId, int termMonths) {
  if (!confirmedPass) {
    ApplyChange(false, [](RegionState& state) { state.stateFlags |= pending::kLoan | pending::kCreditChanged; });
    return;
  }
  // The term is also narrowed to a byte for the due date. A request for 300 months becomes 255,
  // stored as 21 whole years.
  const int term = std::clamp(termMonths, 0, kLongestTermMonths);
  const float amount = GetBorrowingLimit();
  if (amount > 0.0f) {
    GameDate today;
    today.dayNumber = static_cast<int32_t>(world.gameState.currentDay);
    DayNumberToDate(today);
    GameDate due = today;
    AddMonthsToDate(due, static_cast<uint8_t>(term));
    auto loan = std::make_unique<CLoans>();
    LoanRecord& rec = loan->rec;
    rec.status = loan_status::kOpen;
    rec.debtor = regionNumber;
    rec.creditor = 0;
    rec.loanNumber = loansTaken;
    rec.flags = loan_flags::kTaken;
    rec.scheduleKind = loan_schedule::kDayOfMonth;
    rec.scheduleDay = today.day;
    rec.startDay = static_cast<uint32_t>(today.dayNumber);
    rec.dueDay = static_cast<uint32_t>(due.dayNumber);
    rec.amount = amount;
    // The rate must be taken before the principal and credit rating change below, or the loan
    // would make itself dearer.
    rec.rate = GetLoanInterestRate(world, term);
    rec.termYears = static_cast<uint8_t>(term / 12);
    rec.id = loanId;
    // The world's list owns the loan from here on, so the code below uses the local amount and not
    // rec.
    world.AddLoan(std::move(loan));
    ++loansTaken;
    treasury += amount;
    loanPrincipal += amount;
    creditRating *= 0.99f;
    // The amount travels as the bit pattern of a float and must be read back as one.
    RaiseEventForAll(world, kLoanTakenEvent, kLoanTakenEvent, kLoanTakenEvent, kLoanTakenEvent, nullptr,
                     static_cast<uint32_t>(term / 12), regionNumber, std::bit_cast<uint32_t>(amount), 0, 0);
    RequestRefreshIfLocal(world, *this);
  } else {
    // The original opens a loan of nothing and still lowers the credit rating.
    DebugTrace("Region %d: loan %08x refused, the borrowing limit is below the smallest loan\n", regionNumber, loanId);
  }
  // Refused loans come through here as well, so the pending bit is cleared and the counter step
  // made whatever the outcome.
  std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
  working.stateFlags &= ~pending::kLoan;
  ApplyChange(true, [](RegionState& state) { state.stateFlags |= pending::kCreditChanged; });
}

void CRegion::RepayLoan(CWorld& world, bool confirmedPass, uint32_t loanId) {
  if (!confirmedPass) {
    ApplyChange(false, [](RegionState& state) { state.stateFlags |= pending::kRepayment; });
    return;
  }
  // A loan id of 0 counts as no loan and is not looked up.
  CLoans* loan = loanId != 0 ? world.FindLoanById(loanId) : nullptr;
  if (loan == nullptr || loan->rec.debtor != regionNumber) {
    DebugTrace("Region %d: repayment of loan %08x refused: %s\n", regionNumber, loanId,
               loan == nullptr ? "no such loan" : "another region's loan");
  } else {
    std::lock_guard<std::recursive_mutex> holdLoans(world.Lock(WorldLock::kLoans));
    LoanRecord& rec = loan->rec;
    // Repayment is all or nothing: a treasury short of the full amount leaves the loan open and
    // unchanged. A loan already repaid fails the status test, so a repeated command takes no money
    // twice.
    if (rec.status == loan_status::kOpen && rec.amount > 0.0f && treasury >= rec.amount) {
      treasury -= rec.amount;
      // The floor stops rounding in the running total from leaving a negative principal.
      loanPrincipal = std::max(0.0f, loanPrincipal - rec.amount);
      // The limit is tested before the raise, so 1.49 becomes about 1.505; the daily update in
      // UpdateGrowthAndCredit brings it back to 1.5.
      if (creditRating < 1.5f) creditRating *= 1.01f;
      rec.amount = 0.0f;
      rec.status = loan_status::kClosed;
    }
  }
  // Refused repayments reach this point too, so the pending bit and the counter are settled either
  // way.
  RequestRefreshIfLocal(world, *this);
  std::lock_guard<std::recursive_mutex> hold(WorkingCopyLock());
  working.stateFlags &= ~pending::kRepayment;
  FinishChange(true);
}

// Changes the status only: no money moves, the debtor's loanPrincipal stays, and no counter step
// is made.
void CRegion::CloseLoan(CWorld& world, bool confirmedPass, CLoans& loan) {
  if (!confirmedPass) return;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kLoans));
  loan.rec.status = loan_status::kClosed;
}

// Closes only the loans this region owes to the creditor. Loans in the other direction need a call
// on the other region. Treasury and loanPrincipal are left as they are.
void CRegion::CancelLoansWith(CWorld& world, bool confirmedPass, int creditor) {
  if (confirmedPass) {
    world.ForEachLoan([&](CLoans& loan) {
      LoanRecord& rec = loan.rec;
      if (rec.status != loan_status::kClosed && rec.debtor == regionNumber && rec.creditor == creditor)
        rec.status = loan_status::kClosed;
    });
  }
  // Both passes must reach this, even when no loan matched, to keep the change counter balanced.
  FinishChange(confirmedPass);
}
