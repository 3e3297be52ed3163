// The daily service of the loans list: interest, instalments on their schedule days, arrears, and
// what happens at the end of a term (roll-over, conversion into a running debt, or repayment).
#include <algorithm>
#include <bit>
#include <cmath>

#include "data/game_date.h"
#include "regions/loan_schedule.h"
#include "regions/world_day_constants.h"
#include "regions/world_day_passes.h"
#include "world/region.h"
#include "world/world.h"

namespace {

namespace event {
constexpr int kMarketLoanConverted = 109;
constexpr int kCreditorShortMoney = 123;
constexpr int kCreditorShortGoods = 138;
constexpr int kDebtorShortMoney = 254;
constexpr int kDebtorShortGoods = 278;
constexpr int kLoanRolledOver = 325;
// Both ids are raised for one money shortfall; the goods pair below works the same way.
constexpr int kShortMoneyFanOut[2] = {409, 410};
constexpr int kShortGoodsFanOut[2] = {411, 412};
constexpr int kConvertedFanOut = 413;
constexpr int kMarketLoanRepaid = 414;
constexpr int kMarketDealRepaid = 415;
}  // namespace event

// Without an economy table the prime rate counts as 0, so a loan priced as a margin over prime
// then costs its margin alone.
float PrimeRate(const CWorld& world) { return world.economy != nullptr ? world.economy->primeRate : 0.0f; }

// This flag decides the unit of the record's amount, instalment and arrears: units of a product
// when set, money otherwise.
bool IsGoods(const LoanRecord& rec) { return (rec.flags & loan_flags::kGoods) != 0; }

// The product row a goods loan pays in; product 0 for an index out of range.
RegionProductRow& GoodsRow(CRegion& region, const LoanRecord& rec) {
  return region.productRows[rec.productIndex < 11 ? rec.productIndex : 0];
}

// What the debtor can pay today: its money, or its stock of the loan's product; never negative.
float Available(CRegion& debtor, const LoanRecord& rec) {
  // The floor of 0 matters for a debtor whose treasury is already negative: its whole instalment
  // then becomes arrears, and no negative sum is transferred.
  const float held = IsGoods(rec) ? GoodsRow(debtor, rec).word[product_row::kStock] : debtor.treasury;
  return std::max(0.0f, held);
}

// The sum is not checked here. PayInstalment passes no more than the debtor has available, while
// EndTerm passes the full amount.
void Transfer(CRegion& debtor, CRegion& creditor, const LoanRecord& rec, float sum) {
  if (IsGoods(rec)) {
    RegionProductRow& from = GoodsRow(debtor, rec);
    RegionProductRow& to = GoodsRow(creditor, rec);
    from.word[product_row::kStock] -= sum;
    from.word[product_row::kTradedAmount] -= sum;
    to.word[product_row::kStock] += sum;
    to.word[product_row::kTradedAmount] += sum;
  } else {
    debtor.treasury -= sum;
    creditor.treasury += sum;
  }
}

void FanOut(CWorld& world, CRegion& actor, int id, uint32_t p1, uint32_t p2) {
  actor.RaiseEventForAll(world, id, id, id, id, nullptr, p1, p2, 0, 0, 0);
}

void ReportShortfall(CWorld& world, CRegion& debtor, CRegion& creditor, const LoanRecord& rec, float shortfall) {
  const bool quiet = debtor.regionNumber == 0 || creditor.regionNumber == 0;
  // Event parameters are unsigned integers, so the float travels as its raw bits and must be read
  // back with the same cast.
  const uint32_t value = std::bit_cast<uint32_t>(shortfall);
  if (IsGoods(rec)) {
    if (!quiet) {
      for (int id : event::kShortGoodsFanOut) FanOut(world, debtor, id, creditor.regionNumber, value);
      debtor.RaiseEvent(world, debtor.regionNumber, event::kDebtorShortGoods, nullptr, creditor.regionNumber, value,
                        rec.productIndex, 0, 0, false);
      creditor.RaiseEvent(world, debtor.regionNumber, event::kCreditorShortGoods, nullptr, debtor.regionNumber, value,
                          rec.productIndex, 0, 0, false);
    }
    // Goods shortfalls leave here, so they touch neither the credit rating nor the day's money
    // shortfall.
    return;
  }
  if (!quiet) {
    for (int id : event::kShortMoneyFanOut) FanOut(world, debtor, id, creditor.regionNumber, value);
    debtor.RaiseEvent(world, debtor.regionNumber, event::kDebtorShortMoney, nullptr, creditor.regionNumber, value, 0, 0,
                      0, false);
    creditor.RaiseEvent(world, debtor.regionNumber, event::kCreditorShortMoney, nullptr, debtor.regionNumber, value, 0,
                        0, 0, false);
  }
  // Each missed money payment costs 2% of the rating, compounding: 1.0 becomes 0.98, then 0.9604.
  // This also happens when region 0 is involved and no event was raised.
  debtor.creditRating *= 0.98f;
  debtor.dayLoanShortfall += shortfall;
}

// One instalment; returns true when it was the last of a counted term.
bool PayInstalment(CWorld& world, CRegion& debtor, CRegion& creditor, LoanRecord& rec) {
  const float available = Available(debtor, rec);
  float due = rec.instalment;
  // An amortising loan never pays more than its remaining amount. The amount falls by the full due
  // sum even if the debtor can't pay it; the unpaid part lives on as arrears, so nothing is
  // counted twice.
  if ((rec.flags & loan_flags::kAmortising) != 0) {
    due = std::min(due, rec.amount);
    rec.amount -= due;
  }
  float paid = due;
  if (due > available) {
    const float shortfall = due - available;
    rec.arrears += shortfall;
    paid = available;
    ReportShortfall(world, debtor, creditor, rec, shortfall);
  } else {
    // A debtor with something to spare also works off arrears, by at most one further instalment a
    // day. With an instalment of 100 and 70 available, 70 is paid and 30 goes into arrears; with
    // 250 available next time, 100 + min(30, 100, 150) = 130 is paid.
    const float extra = std::min({rec.arrears, rec.instalment, available - due});
    rec.arrears -= extra;
    paid += extra;
  }
  Transfer(debtor, creditor, rec, paid);
  // The count falls even when the payment was short. A count of 0 means the term isn't counted, so
  // it never ends the loan from here.
  if (rec.paymentsLeft > 0) return --rec.paymentsLeft == 0;
  return false;
}

void RollOver(CWorld& world, CRegion& debtor, LoanRecord& rec) {
  // The rate for the old term length is asked first; at 50% a year or more the loan is renewed for
  // one year only.
  if (debtor.GetLoanInterestRate(world, rec.termYears * 12) >= 0.5f) rec.termYears = 1;
  GameDate due;
  due.dayNumber = static_cast<int32_t>(rec.dueDay);
  DayNumberToDate(due);
  // The new term runs from the old due day. The month count must fit in 8 bits: 21 years give 252
  // months, while 22 years would give 264 and are held at 255.
  AddMonthsToDate(due, static_cast<uint8_t>(std::min(rec.termYears * 12, 255)));
  rec.dueDay = static_cast<uint32_t>(due.dayNumber);
  // Read only after the term is settled, since the rate depends on the term's length.
  rec.rate = debtor.GetLoanInterestRate(world, rec.termYears * 12);
  debtor.RaiseEvent(world, debtor.regionNumber, event::kLoanRolledOver, nullptr, rec.termYears,
                    std::bit_cast<uint32_t>(rec.amount), std::bit_cast<uint32_t>(rec.rate), 0, 0, false);
}

// Turns the unpaid amount into a daily debt without a due day, paid off in equal parts over about
// a year: an amount of 3650 gives an instalment of 10.
void ConvertToRunningDebt(CWorld& world, CRegion& debtor, LoanRecord& rec, uint32_t today) {
  const float prime = PrimeRate(world);
  debtor.creditRating *= 0.95f;
  // ServiceLoans charges interest on the amount only with the taken flag, and PayInstalment
  // reduces the amount only with the amortising flag.
  rec.flags |= loan_flags::kTaken | loan_flags::kAmortising;
  rec.scheduleKind = loan_schedule::kDaily;
  rec.scheduleDay = 1;
  rec.paymentsLeft = 0;
  rec.instalment = rec.amount * kWorldDayFraction;
  rec.startDay = today;
  rec.dueDay = 0;
  // A positive rate is fixed; otherwise it is a negated margin over prime. Both branches raise the
  // effective rate by prime. With prime at 0.04, a fixed 0.05 becomes 0.09, and -0.02 becomes
  // -0.06, which ServiceLoans reads as 0.10 instead of 0.06.
  rec.rate = rec.rate > 0.0f ? prime + rec.rate : rec.rate - prime;
  if (rec.creditor == 0 && !IsGoods(rec)) {
    debtor.RaiseEvent(world, debtor.regionNumber, event::kMarketLoanConverted, nullptr,
                      std::bit_cast<uint32_t>(rec.amount), std::bit_cast<uint32_t>(rec.instalment), 0, 0, 0, false);
    FanOut(world, debtor, event::kConvertedFanOut, std::bit_cast<uint32_t>(rec.amount), 0);
  }
}

void EndTerm(CWorld& world, CRegion& debtor, CRegion& creditor, LoanRecord& rec, uint32_t today) {
  // Arrears join the amount before the outcome is chosen, so the whole debt is tested. An amount
  // of 500 with arrears of 40 doesn't pass as payable from 520.
  rec.amount += rec.arrears;
  rec.arrears = 0.0f;
  if (rec.status == loan_status::kOpen || rec.status == 2) {
    RollOver(world, debtor, rec);
    return;
  }
  // The world market's own placeholder always repays.
  if (rec.status == loan_status::kDeal && debtor.regionNumber != 0 && rec.amount > Available(debtor, rec)) {
    ConvertToRunningDebt(world, debtor, rec, today);
    return;
  }
  Transfer(debtor, creditor, rec, rec.amount);
  if (rec.creditor == 0 && !IsGoods(rec)) {
    const int id = rec.status != loan_status::kDeal ? event::kMarketLoanRepaid : event::kMarketDealRepaid;
    debtor.RaiseEvent(world, debtor.regionNumber, id, nullptr, std::bit_cast<uint32_t>(rec.amount), 0, 0, 0, 0, false);
  }
  // Cleared only now, because the transfer and the event above still need the amount.
  rec.amount = 0.0f;
  rec.status = loan_status::kClosed;
}

// Adds the loan to the day's totals. ServiceLoans calls it before the payment, so the amount is
// the one standing at the start of the day's service.
void NoteDebt(CRegion& debtor, CRegion& creditor, const LoanRecord& rec, float rate) {
  creditor.dayLoansLent += rec.amount;
  if (rec.status == loan_status::kDeal) {
    debtor.dayNationalDebt += rec.amount;
    return;
  }
  if (rec.status != loan_status::kOpen && rec.status != 2) return;
  if (rec.amount > 0.0f) {
    // The mean rate is weighted by principal, so it must be updated before this loan joins the
    // total. After 1000 at 0.05, a loan of 3000 at 0.09 gives (50 + 270) / 4000 = 0.08. The test
    // for a positive amount keeps the divisor above 0.
    const float before = debtor.dayLoanPrincipal > 0.0f ? debtor.dayLoanPrincipal : 0.0f;
    debtor.meanLoanRate = (debtor.meanLoanRate * before + rate * rec.amount) / (before + rec.amount);
  }
  debtor.dayLoanPrincipal += rec.amount;
}

}  // namespace

void ServiceLoans(CWorld& world) {
  const uint32_t currentDay = world.gameState.currentDay;
  GameDate today;
  today.dayNumber = static_cast<int32_t>(currentDay);
  DayNumberToDate(today);
  const float prime = PrimeRate(world);
  world.ForEachLoan([&](CLoans& loan) {
    LoanRecord& rec = loan.rec;
    if (rec.status == loan_status::kClosed) return;
    CRegion* debtor = world.PlayerRegion(rec.debtor);
    CRegion* creditor = world.PlayerRegion(rec.creditor);
    // A loan that loses either party is closed without any transfer.
    if (!RegionIsActive(debtor, false) || !RegionIsActive(creditor, false)) {
      rec.status = loan_status::kClosed;
      return;
    }
    // Zero or less means a margin over prime: -0.02 with prime at 0.04 gives 0.06.
    const float rate = rec.rate > 0.0f ? rec.rate : prime - rec.rate;
    NoteDebt(*debtor, *creditor, rec, rate);
    if (!IsGoods(rec)) {
      // Interest is only booked in the day's totals; no treasury changes here. An amount of 36500
      // at 0.10 costs 10 a day. Without the taken flag only the arrears bear interest.
      const float interest = ((rec.flags & loan_flags::kTaken) != 0 ? rate * rec.amount * kWorldDayFraction : 0.0f) +
                             rec.arrears * rate * kWorldDayFraction;
      debtor->dayInterestPaid += interest;
      creditor->dayInterestReceived += interest;
    }
    bool termEnds = false;
    if (IsLoanPaymentDay(rec.scheduleKind, rec.scheduleDay, today))
      termEnds = PayInstalment(world, *debtor, *creditor, rec);
    // A due day of 0 means there is none. The instalment comes first, so a shortfall on the last
    // day is still part of the sum EndTerm settles.
    if (rec.dueDay != 0 && rec.dueDay == currentDay) termEnds = true;
    // A converted debt has neither due day nor payment count, so this test is what ends it.
    // Arrears must be small too, since the amount also shrinks through missed payments.
    if ((rec.flags & loan_flags::kAmortising) != 0 && rec.amount < 1.0f && rec.arrears < 1.0f) termEnds = true;
    if (termEnds) EndTerm(world, *debtor, *creditor, rec, currentDay);
  });
}
