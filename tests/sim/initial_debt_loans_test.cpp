// A new game's national debt becomes twelve monthly loans owed to the bank on its first day.
#include "sim/initial_debt_loans.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data/game_date.h"
#include "regions/world_day_passes.h"
#include "support/economy_world.h"
#include "world/region.h"
#include "world/world.h"

namespace initial_debt_loans_test {

// Copies the records of one debtor's loans, in the order ForEachLoan visits them. The schedule
// test pairs entry i with month i and loan number i + 1, so it relies on that order being the
// order of creation.
std::vector<LoanRecord> LoansOf(CWorld& world, int debtor) {
  std::vector<LoanRecord> loans;
  world.ForEachLoan([&](CLoans& loan) {
    if (loan.rec.debtor == debtor) loans.push_back(loan.rec);
  });
  return loans;
}

// Four regions that differ in debt ratio and status. Slot 1 owes 0.6 * 1200 = 720, or 60 a month
// over twelve loans. Slots 3 and 4 have debt too, so only their status can keep them from
// borrowing.
struct DebtWorld {
  explicit DebtWorld(GameDate today) {
    BuildEconomyWorld(world, 4);
    world.gameState.currentDay = static_cast<uint32_t>(today.dayNumber);
    const float ratios[] = {0.6f, 0.0f, 0.5f, 0.5f};
    for (int slot = 1; slot <= 4; ++slot) {
      CRegion& region = *world.PlayerRegion(slot);
      region.nationalDebtGdp = ratios[slot - 1];
      region.gdp = 1200.0f;
      region.loanPrincipal = 0.0f;
      // A leftover count that is neither 1 nor 13, so a counter that was started over can be told
      // from one left untouched.
      region.loansTaken = 9;
    }
    world.PlayerRegion(2)->status = region_status::kActiveHuman;
    world.PlayerRegion(3)->status = region_status::kPlaceholder;  // neutral: no loans
    world.PlayerRegion(4)->status = region_status::kEliminated;
  }
  CWorld world;
};

TEST(InitialDebtLoans, TwelveMonthlyLoansOfATwelfthDueOnThe15th) {
  // The 15th of the starting month is used from the 1st and the 10th, but from the 12th, three
  // days ahead, the first loan already moves to April.
  const struct {
    int startDay;
    int firstDueMonth;  // of 2030; 13 is January 2031
  } cases[] = {{12, 4}, {10, 3}, {15, 4}, {1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startDay);
    DebtWorld fixture(DateFromYmd(2030, 3, c.startDay));
    CWorld& world = fixture.world;
    CreateInitialDebtLoans(world);

    const std::vector<LoanRecord> loans = LoansOf(world, 1);
    ASSERT_EQ(loans.size(), 12u);
    std::set<uint32_t> ids;
    for (size_t i = 0; i < loans.size(); ++i) {
      const LoanRecord& loan = loans[i];
      const int month = c.firstDueMonth + static_cast<int>(i);
      // Months past 12 roll into the next year: with a first month of 4, i = 9 gives month 13,
      // hence 2030 + 12 / 12 = 2031 and 12 % 12 + 1 = 1, January.
      EXPECT_EQ(loan.dueDay,
                static_cast<uint32_t>(DateFromYmd(2030 + (month - 1) / 12, (month - 1) % 12 + 1, 15).dayNumber));
      EXPECT_EQ(loan.startDay, world.gameState.currentDay);
      EXPECT_NEAR(loan.amount, 60.0f, 1e-4f);
      EXPECT_FLOAT_EQ(loan.rate, world.economy->primeRate);
      EXPECT_EQ(loan.loanNumber, i + 1);
      EXPECT_EQ(loan.creditor, 0);
      EXPECT_EQ(loan.status, loan_status::kOpen);
      // 3843 is 15 * 256 + 3: day 15 in the high byte, schedule kind 3 in the low one.
      EXPECT_EQ(loan.scheduleKind | loan.scheduleDay << 8, 3843) << "day of month 15";
      EXPECT_EQ(loan.flags, loan_flags::kTaken);
      EXPECT_EQ(loan.id & 0xFF800000u, 0x800000u) << "the bank's number 0 and the bank-loan bit";
      ids.insert(loan.id);
    }
    EXPECT_EQ(ids.size(), 12u);
    // The counter restarts at 1 and twelve loans advance it to 13, whatever it held before.
    EXPECT_EQ(world.PlayerRegion(1)->loansTaken, 13);
    EXPECT_NEAR(world.PlayerRegion(1)->loanPrincipal, 720.0f, 1e-2f);
  }
}

// The day's loan sums start from nothing each day: the published principal is what the loans owe,
// not the sum of every day's, so the rate of a new loan (which rests on it) stays where it was.
TEST(InitialDebtLoans, ThePrincipalOwedStaysTheLoansDayAfterDay) {
  DebtWorld fixture(DateFromYmd(2030, 3, 12));
  CWorld& world = fixture.world;
  CreateInitialDebtLoans(world);
  CRegion& region = *world.PlayerRegion(1);
  float firstRate = 0.0f;
  // The current day is not advanced, so no loan reaches its due date and the principal has no
  // reason to change.
  for (int day = 0; day < 5; ++day) {
    region.ResetDailyAccumulators();
    ServiceLoans(world);
    region.CommitDay(world);
    EXPECT_NEAR(region.loanPrincipal, 720.0f, 1e-2f) << "day " << day;
    if (day == 0) firstRate = region.GetLoanInterestRate(world, 12);
  }
  EXPECT_FLOAT_EQ(region.GetLoanInterestRate(world, 12), firstRate);
}

TEST(InitialDebtLoans, OnlyPlayingRegionsWithDebtBorrowAndEachLoanIdIsNew) {
  DebtWorld fixture(DateFromYmd(2030, 3, 12));
  CWorld& world = fixture.world;
  CreateInitialDebtLoans(world);
  EXPECT_TRUE(LoansOf(world, 2).empty()) << "a debt ratio of 0";
  EXPECT_EQ(world.PlayerRegion(2)->loansTaken, 1) << "the counter starts over all the same";
  for (const int slot : {3, 4}) {
    EXPECT_TRUE(LoansOf(world, slot).empty()) << slot;
    EXPECT_EQ(world.PlayerRegion(slot)->loansTaken, 9) << slot;
  }

  // With the bank's counter back at 0, the ids the first loans carry are passed over.
  world.PlayerRegion(0)->commandSequence = 0;
  CreateInitialDebtLoans(world);
  std::set<uint32_t> ids;
  world.ForEachLoan([&](CLoans& loan) { ids.insert(loan.rec.id); });
  // Only slot 1 borrows, twelve loans in each of the two runs; a reused id would make the set
  // smaller than 24.
  EXPECT_EQ(ids.size(), 24u);
}

}  // namespace initial_debt_loans_test
