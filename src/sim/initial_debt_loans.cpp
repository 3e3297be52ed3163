/*
 * Walks the slots in ascending order and books a region's loans completely before the next, so the
 * ids drawn from the bank's sequence follow slot order. Without a bank region nothing changes, not
 * even the loan counters. A second run would restart the numbering at 1 and add to the principal
 * again.
 */
#include "sim/initial_debt_loans.h"

#include <cmath>
#include <memory>

#include "data/game_date.h"
#include "regions/deal_proposal.h"
#include "sim/playing_region.h"
#include "world/loans.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kMonthlyLoans = 12;
constexpr float kOneTwelfth = 0.083333336f;
constexpr int kLastDayForThisMonth = 10;
constexpr uint8_t kDueDayOfMonth = 15;
constexpr int kBankSlot = 0;

float PrimeRate(const CWorld& world) {
  // A missing economy or a NaN or infinite rate gives interest-free loans instead of spreading
  // into the records.
  return world.economy != nullptr && std::isfinite(world.economy->primeRate) ? world.economy->primeRate : 0.0f;
}

void CreateLoansOf(CWorld& world, CRegion& region, const GameDate& today) {
  region.loansTaken = 1;
  // Written as a negated test so that a NaN ratio also returns here; the counter is already 1 by
  // then.
  if (!(region.nationalDebtGdp > 0.0f)) return;
  const float amount = region.nationalDebtGdp * region.gdp * kOneTwelfth;
  GameDate due = DateFromYmd(today.year, today.month, kDueDayOfMonth);
  // On 10 March the first loan falls due on 15 March, on 11 March it falls due on 15 April.
  if (today.day > kLastDayForThisMonth) AddMonthsToDate(due, 1);
  for (int i = 0; i < kMonthlyLoans; ++i) {
    auto loan = std::make_unique<CLoans>();
    LoanRecord& rec = loan->rec;
    rec.status = loan_status::kOpen;
    // The twelve loans take numbers 1 to 12 and leave the counter at 13.
    rec.loanNumber = region.loansTaken++;
    rec.debtor = region.regionNumber;
    rec.creditor = static_cast<uint8_t>(kBankSlot);
    rec.scheduleKind = loan_schedule::kDayOfMonth;
    rec.scheduleDay = kDueDayOfMonth;
    rec.flags = loan_flags::kTaken;
    rec.startDay = static_cast<uint32_t>(today.dayNumber);
    rec.dueDay = static_cast<uint32_t>(due.dayNumber);
    rec.amount = amount;
    rec.rate = PrimeRate(world);
    rec.id = NextBankSequenceId(world);
    world.AddLoan(std::move(loan));
    region.loanPrincipal += amount;
    AddMonthsToDate(due, 1);
  }
}

}  // namespace

void CreateInitialDebtLoans(CWorld& world) {
  CRegion* bank = world.PlayerRegion(kBankSlot);
  if (bank == nullptr) return;
  GameDate today;
  today.dayNumber = static_cast<int32_t>(world.gameState.currentDay);
  DayNumberToDate(today);
  const int highest = world.HighestSlot();
  for (int slot = 0; slot <= highest; ++slot) {
    CRegion* region = world.PlayerRegion(slot);
    if (region == nullptr) continue;
    if (IsPlaying(*region)) CreateLoansOf(world, *region, today);
  }
}
