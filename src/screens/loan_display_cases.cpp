// The loans page: whether the world market offers the player a loan (938) and whether the picked
// loan can be repaid (939), the picked loan's rate, amount and due date (941 to 943: the bound value
// is the loan's id, as the loans list's rows and binding slot hold it), the region's war, borrowing
// limit and a year's loan rate, and the date a year from today.
#include "screens/loan_display_cases.h"

#include <mutex>
#include <optional>

#include "data/game_date.h"
#include "screens/display_case_helpers.h"
#include "world/game_data_records.h"
#include "world/loans.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {

// Working flags of a loan or repayment under way, and of a credit change not yet confirmed.
constexpr uint32_t kRepaymentPending = 0x10;
constexpr uint32_t kCreditChangePending = 0x20;
constexpr int kYearTermMonths = 12;
// The world market lends at rates below one half, to regions of some credit, from this sum on.
constexpr float kHighestOfferedRate = 0.5f;
constexpr float kLowestCreditRating = 0.1f;
constexpr float kSmallestOfferedLimit = 5'000'000.0f;

uint32_t WorkingFlags(const CRegion& region) {
  const std::lock_guard<std::recursive_mutex> hold(region.WorkingCopyLock());
  return region.working.stateFlags;
}

// A copy of the loan the bound value names, taken under the loans lock.
std::optional<LoanRecord> BoundLoan(const DisplayCall& call) {
  const int32_t id = BoundNumber(call);
  if (id <= 0) return std::nullopt;
  CWorld& world = call.context.world;
  const std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kLoans));
  const CLoans* loan = world.FindLoanById(static_cast<uint32_t>(id));
  return loan != nullptr ? std::optional<LoanRecord>(loan->rec) : std::nullopt;
}

// 938. The session's rules keep no switch of their own for loans beyond "debtfree:": a debt-free
// session offers none.
void LoanOffered(DisplayCall& call) {
  CWorld& world = call.context.world;
  const CRegion* local = world.localRegion;
  call.visible = false;
  if (local == nullptr) return;
  if ((WorkingFlags(*local) & (kRepaymentPending | kCreditChangePending)) != 0) return;
  if (local->GetLoanInterestRate(world, kYearTermMonths) >= kHighestOfferedRate) return;
  if (local->creditRating <= kLowestCreditRating) return;
  if (local->GetBorrowingLimit() < kSmallestOfferedLimit) return;
  call.visible = (world.sessionSettings.setupFlags & session_setup::kDebtFree) == 0;
}

// 939: the treasury covers what the picked loan still asks, principal and arrears.
void LoanRepayable(DisplayCall& call) {
  const std::optional<LoanRecord> loan = BoundLoan(call);
  const CRegion* region = call.sources.region;
  call.visible = loan.has_value() && region != nullptr && (WorkingFlags(*region) & kRepaymentPending) == 0 &&
                 region->treasury > loan->amount + loan->arrears;
}

// 941: a loan's rate; a rate of 0 or below is kept as its distance under the prime rate.
void LoanRate(DisplayCall& call) {
  const std::optional<LoanRecord> loan = BoundLoan(call);
  if (!loan) return;
  const WorldEconomyTable* economy = call.context.world.economy.get();
  const float prime = economy != nullptr ? economy->primeRate : 0.0f;
  call.HandFloat(loan->rate > 0.0f ? loan->rate : prime - loan->rate);
}

void LoanAmount(DisplayCall& call) {
  if (const std::optional<LoanRecord> loan = BoundLoan(call)) call.HandFloat(loan->amount);
}

void LoanDueDate(DisplayCall& call) {
  const std::optional<LoanRecord> loan = BoundLoan(call);
  if (!loan) return;
  GameDate date;
  date.dayNumber = static_cast<int32_t>(loan->dueDay);
  DayNumberToDate(date);
  call.HandText(FormatNumericDate(date));
}

void AtWar(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  call.visible = region != nullptr && region->confirmed.warSet.Any();
}

void BorrowingLimit(DisplayCall& call) {
  if (const CRegion* region = call.sources.region) call.HandFloat(region->GetBorrowingLimit());
}

void YearLoanRate(DisplayCall& call) {
  if (const CRegion* region = call.sources.region)
    call.HandFloat(region->GetLoanInterestRate(call.context.world, kYearTermMonths));
}

// 950: a day number, which the object's date format shows.
void DateAYearAhead(DisplayCall& call) {
  GameDate date;
  date.dayNumber = static_cast<int32_t>(call.context.world.gameState.currentDay);
  DayNumberToDate(date);
  AddYearsToDate(date, 1);
  call.HandInteger(date.dayNumber);
}

constexpr CaseEntry kCases[] = {
    {938, LoanOffered}, {939, LoanRepayable},  {941, LoanRate},     {942, LoanAmount},     {943, LoanDueDate},
    {945, AtWar},       {948, BorrowingLimit}, {949, YearLoanRate}, {950, DateAYearAhead},
};

}  // namespace

std::span<const CaseEntry> LoanDisplayCases() { return kCases; }
