// The daily service of loans: payment days of every schedule kind, instalments and arrears, loans
// whose lender is gone, and the end of a term.
#include <gtest/gtest.h>

#include "regions/loan_schedule.h"
#include "world_day_world.h"

namespace loan_service_test {

// Checks the daily loan service against dates and amounts worked out by hand. A table first asks
// IsLoanPaymentDay about single dates. Each fixture test then adds one loan from region 2 to
// region 1, sets up the money, stock, dates or region status that decide its outcome, calls
// ServiceLoans and reads the loan record and the regions afterwards. The service goes by
// gameState.currentDay, so tests that span several days move it on themselves between calls.
GameDate Date(int year, int month, int day) { return DateFromYmd(year, month, day); }

TEST(LoanService, PaymentDaysOfEachScheduleKind) {
  const GameDate monday = Date(2023, 6, 12);
  // The remainder lies in 0 to 6, so the code runs from 1 to 7 and repeats every seven days: 19
  // June matches 12 June, and 13 June does not.
  const uint8_t mondayCode = static_cast<uint8_t>((monday.dayNumber + 2) % 7 + 1);
  // A day of the month past the month's end falls on its last day. Days of the year are counted
  // without 29 February, so a number keeps its date in every year: 6 September 2024 is the 250th
  // day of its year but counts as 249.
  const struct {
    const char* name;
    uint8_t kind, day;
    GameDate today;
    bool pays;
  } cases[] = {
      {"single payment, any day", loan_schedule::kSinglePayment, 0, Date(2023, 6, 12), true},
      {"daily", loan_schedule::kDaily, 1, Date(2023, 6, 13), true},
      {"weekday, its day", loan_schedule::kWeekday, mondayCode, monday, true},
      {"weekday, the next day", loan_schedule::kWeekday, mondayCode, Date(2023, 6, 13), false},
      {"weekday, a week later", loan_schedule::kWeekday, mondayCode, Date(2023, 6, 19), true},
      {"day of the month", loan_schedule::kDayOfMonth, 15, Date(2023, 6, 15), true},
      {"another day of the month", loan_schedule::kDayOfMonth, 15, Date(2023, 6, 16), false},
      {"the 31st in a 30-day month: its last day", loan_schedule::kDayOfMonth, 31, Date(2023, 4, 30), true},
      {"the 31st in a 30-day month: the day before", loan_schedule::kDayOfMonth, 31, Date(2023, 4, 29), false},
      {"the 31st in a 31-day month", loan_schedule::kDayOfMonth, 31, Date(2023, 5, 31), true},
      {"the 30th in a 31-day month: not the 31st", loan_schedule::kDayOfMonth, 30, Date(2023, 5, 31), false},
      {"the 30th in February of a leap year", loan_schedule::kDayOfMonth, 30, Date(2024, 2, 29), true},
      {"the 29th in February of another year", loan_schedule::kDayOfMonth, 29, Date(2023, 2, 28), true},
      {"day of the year", loan_schedule::kDayOfYear, 100, Date(2023, 4, 10), true},
      {"day 60 in a common year is 1 March", loan_schedule::kDayOfYear, 60, Date(2023, 3, 1), true},
      {"day 61 of a leap year counts as day 60", loan_schedule::kDayOfYear, 60, Date(2024, 3, 1), true},
      {"29 February is no schedule day", loan_schedule::kDayOfYear, 60, Date(2024, 2, 29), false},
      {"day 59 of a leap year", loan_schedule::kDayOfYear, 59, Date(2024, 2, 28), true},
      {"day 249 falls on 6 September in a leap year", loan_schedule::kDayOfYear, 249, Date(2024, 9, 6), true},
      {"an unknown kind", 9, 1, Date(2023, 6, 12), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLoanPaymentDay(c.kind, c.day, c.today), c.pays) << c.name;
}

class LoanServiceTest : public ::testing::Test {
 protected:
  LoanServiceTest() { BuildWorldDayWorld(world, 3); }

  // The world takes ownership of the loan, and the reference returned points into the world's own
  // object, so a test can change fields before the service and read the results after it. Fields
  // not set here, such as flags, termYears, arrears and dueDay, keep their defaults until the test
  // sets them.
  LoanRecord& AddLoan(uint8_t status, uint8_t kind, uint8_t day, float amount, float instalment) {
    auto loan = std::make_unique<CLoans>();
    LoanRecord& rec = loan->rec;
    rec.status = status;
    rec.debtor = 1;
    rec.creditor = 2;
    rec.scheduleKind = kind;
    rec.scheduleDay = day;
    rec.amount = amount;
    rec.instalment = instalment;
    rec.rate = 0.1f;
    // The form is the region shifted left by 24 bits plus a sequence number, here region 1 and
    // number 1. It is the same on each call, so a second loan in one test would share it.
    rec.id = 0x01000001;
    return world.AddLoan(std::move(loan))->rec;
  }
  CRegion& Debtor() { return *world.PlayerRegion(1); }
  CRegion& Creditor() { return *world.PlayerRegion(2); }

  CWorld world;
};

TEST_F(LoanServiceTest, AMonthlyLoanPaysOnItsDayOnly) {
  LoanRecord& loan = AddLoan(loan_status::kOpen, loan_schedule::kDayOfMonth, 20, 1e6f, 1000);
  SetWorldDate(world, 2023, 6, 15);
  Debtor().treasury = 1e6f;
  Creditor().treasury = 0;
  int paymentDays = 0;
  // Forty days from 15 June run to 24 July, which takes in the 20th of two months. The debtor can
  // meet both instalments, so each payment day shows as a rise in the creditor's treasury.
  for (int day = 0; day < 40; ++day) {
    const float before = Creditor().treasury;
    ServiceLoans(world);
    if (Creditor().treasury > before) ++paymentDays;
    world.gameState.currentDay += 1;
  }
  EXPECT_EQ(paymentDays, 2);  // 20 June and 20 July
  EXPECT_FLOAT_EQ(Creditor().treasury, 2000);
  EXPECT_FLOAT_EQ(Debtor().treasury, 1e6f - 2000);
  EXPECT_EQ(loan.arrears, 0);
}

TEST_F(LoanServiceTest, APartialPaymentGoesToArrearsAndIsMadeUpLater) {
  LoanRecord& loan = AddLoan(loan_status::kOpen, loan_schedule::kDaily, 1, 1e6f, 100);
  Debtor().treasury = 30;
  Creditor().treasury = 0;
  Debtor().creditRating = 1.0f;
  ServiceLoans(world);
  // The debtor hands over all of its 30, and the missing 70 of the 100 due shows both as arrears
  // and as the day's shortfall.
  EXPECT_FLOAT_EQ(loan.arrears, 70);
  EXPECT_FLOAT_EQ(Creditor().treasury, 30);
  EXPECT_FLOAT_EQ(Debtor().treasury, 0);
  EXPECT_FLOAT_EQ(Debtor().dayLoanShortfall, 70);
  EXPECT_FLOAT_EQ(Debtor().creditRating, 0.98f);

  // Next day the instalment and as much of the arrears as the instalment again.
  Debtor().treasury = 1000;
  world.gameState.currentDay += 1;
  ServiceLoans(world);
  // The payment is 100 plus the smaller of the arrears and the instalment, 70, so 170 in all: the
  // creditor goes from 30 to 200 and the debtor from 1000 to 830.
  EXPECT_FLOAT_EQ(loan.arrears, 0);
  EXPECT_FLOAT_EQ(Creditor().treasury, 200);
  EXPECT_FLOAT_EQ(Debtor().treasury, 830);
  // The arrears bear interest.
  EXPECT_GT(Debtor().dayInterestPaid, 0);
  // The interest is booked in the day totals of both sides alike; the 830 left above shows that it
  // was not taken from the treasury in this call.
  EXPECT_FLOAT_EQ(Debtor().dayInterestPaid, Creditor().dayInterestReceived);
}

TEST_F(LoanServiceTest, ALoanInGoodsPaysFromTheStock) {
  LoanRecord& loan = AddLoan(loan_status::kOpen, loan_schedule::kDaily, 1, 1e6f, 500);
  loan.flags = loan_flags::kGoods;
  loan.productIndex = 3;
  Debtor().productRows[3].word[product_row::kStock] = 200;
  Creditor().productRows[3].word[product_row::kStock] = 0;
  // The same productRows index is used on both sides: all 200 in stock move across, and 300 of the
  // 500 due become arrears.
  ServiceLoans(world);
  EXPECT_FLOAT_EQ(loan.arrears, 300);
  EXPECT_FLOAT_EQ(Creditor().productRows[3].word[product_row::kStock], 200);
  EXPECT_FLOAT_EQ(Debtor().productRows[3].word[product_row::kStock], 0);
  EXPECT_EQ(Debtor().dayInterestPaid, 0);  // goods bear no interest
}

TEST_F(LoanServiceTest, ALoanWhoseLenderIsGoneIsClosed) {
  LoanRecord& loan = AddLoan(loan_status::kOpen, loan_schedule::kDaily, 1, 1e6f, 100);
  // The loan is daily and so due today; only the lender's status keeps the instalment from being
  // paid.
  Creditor().StoreStatus(region_status::kEliminated);
  const float money = Debtor().treasury;
  ServiceLoans(world);
  EXPECT_EQ(loan.status, loan_status::kClosed);
  EXPECT_EQ(Debtor().treasury, money);
}

TEST_F(LoanServiceTest, AnOpenLoanRollsOverAtTheEndOfItsTerm) {
  LoanRecord& loan = AddLoan(loan_status::kOpen, loan_schedule::kDayOfMonth, 1, 1e6f, 0);
  loan.termYears = 2;
  loan.arrears = 500;
  // A due day of today makes this very call the end of the term. The instalment of 0 keeps
  // ordinary payments out of the figures.
  loan.dueDay = world.gameState.currentDay;
  ServiceLoans(world);
  EXPECT_EQ(loan.status, loan_status::kOpen);
  EXPECT_FLOAT_EQ(loan.amount, 1e6f + 500);
  EXPECT_EQ(loan.arrears, 0);
  GameDate due;
  due.dayNumber = static_cast<int32_t>(loan.dueDay);
  DayNumberToDate(due);
  EXPECT_EQ(due.year, 2025);
  // The old rate of 0.1 gives way to the one quoted to the debtor now, for the two-year term in
  // months, 2 * 12 = 24.
  EXPECT_EQ(loan.rate, Debtor().GetLoanInterestRate(world, 24));
}

TEST_F(LoanServiceTest, ADealThatCannotBeRepaidBecomesARunningDebt) {
  LoanRecord& loan = AddLoan(loan_status::kDeal, loan_schedule::kDayOfMonth, 1, 1e9f, 0);
  loan.dueDay = world.gameState.currentDay;
  Debtor().treasury = 1e6f;
  Debtor().creditRating = 1.0f;
  ServiceLoans(world);
  EXPECT_EQ(loan.status, loan_status::kDeal);
  EXPECT_EQ(loan.scheduleKind, loan_schedule::kDaily);
  EXPECT_EQ(loan.flags & 12u, 12u);
  EXPECT_EQ(loan.dueDay, 0u);
  // The factor is 1/365, so the debt is spread over a year of daily instalments, about 2.74
  // million each.
  EXPECT_FLOAT_EQ(loan.instalment, 1e9f * 0.002739726f);
  EXPECT_FLOAT_EQ(loan.rate, 0.15f);
  EXPECT_FLOAT_EQ(Debtor().creditRating, 0.95f);

  // It is paid down daily and ends, repaid, once nothing is left.
  Debtor().treasury = 2e9f;
  // With the treasury at 2e9 every instalment can be met, so some 365 days should clear the debt;
  // the bound of 400 leaves room for rounding and ends the loop if the loan never closes.
  for (int day = 0; day < 400 && loan.status != loan_status::kClosed; ++day) {
    world.gameState.currentDay += 1;
    ServiceLoans(world);
  }
  EXPECT_EQ(loan.status, loan_status::kClosed);
  EXPECT_EQ(loan.amount, 0);
}

TEST_F(LoanServiceTest, ADealThatCanBeRepaidIsRepaidInFull) {
  LoanRecord& loan = AddLoan(loan_status::kDeal, loan_schedule::kDayOfMonth, 1, 1e6f, 0);
  loan.dueDay = world.gameState.currentDay;
  Debtor().treasury = 5e6f;
  Creditor().treasury = 0;
  ServiceLoans(world);
  EXPECT_EQ(loan.status, loan_status::kClosed);
  // The whole amount moves in one payment at the due day, leaving the debtor 5e6 - 1e6 = 4e6.
  EXPECT_FLOAT_EQ(Creditor().treasury, 1e6f);
  EXPECT_FLOAT_EQ(Debtor().treasury, 4e6f);
}

}  // namespace loan_service_test
