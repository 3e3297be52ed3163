// Loans and credit: the borrowing limit and the interest rate over their tables, and loans taken,
// repaid and cancelled through their commands on two machines in lockstep.
#include <gtest/gtest.h>

#include <cmath>

#include "command_world.h"
#include "data/game_date.h"
#include "lockstep_harness.h"
#include "world/command_codes.h"

namespace loans_test {

constexpr float kPrimeRate = 0.05f;

void GiveCredit(CRegion& region, float gdp) {
  region.gdp = gdp;
  region.creditRating = 1.0f;
  region.worldIntegrity = 1.0f;
  region.internationalStanding = 1.0f;
}

void SetPrimeRate(CWorld& world) {
  world.economy = std::make_unique<WorldEconomyTable>();
  world.economy->primeRate = kPrimeRate;
}

TEST(Loans, BorrowingLimitTable) {
  CRegion region;
  const struct {
    float gdp, credit, debt, principal, limit;
  } rows[] = {
      {4e9f, 1.0f, 0, 0, 4e9f * 0.005f * 2.0f},           // 2 x GDP of room
      {4e9f, 0.5f, 4e9f, 0, 4e9f * 0.005f * 0.5f * 1.0f}, // half the room left
      {4e9f, 1.0f, 8e9f, 0, 0},                           // no room
      {6e8f, 1.0f, 0, 0, 6e6f},                           // just above the smallest loan
      {4e8f, 1.0f, 0, 0, 0},                              // below it
      {0, 1.0f, 0, 0, 0},                                 // no GDP
      {-1e9f, 1.0f, 0, 0, 0},
      {NAN, 1.0f, 0, 0, 0},
      {4e9f, NAN, 0, 0, 0},
  };
  for (const auto& row : rows) {
    region.gdp = row.gdp;
    region.creditRating = row.credit;
    region.worldIntegrity = 1.0f;
    region.internationalStanding = 1.0f;
    region.nationalDebt = row.debt;
    region.loanPrincipal = row.principal;
    EXPECT_FLOAT_EQ(region.GetBorrowingLimit(), row.limit) << row.gdp << " " << row.credit;
  }
}

TEST(Loans, InterestRateTable) {
  CWorld world;
  SetPrimeRate(world);
  CRegion region;
  const struct {
    float gdp, credit, debt, treasury;
    int months;
    float rate;
  } rows[] = {
      {1e9f, 1.0f, 0, 0, 12, kPrimeRate},
      {1e9f, 1.0f, 4e9f, 0, 12, 3 * kPrimeRate},                 // sqrt(1 + 8)
      {1e9f, 1.0f, 0, -4e9f, 12, 3 * kPrimeRate},                // the overdraft counts as debt
      {1e9f, 0.5f, 0, 0, 24, kPrimeRate * std::sqrt(2.0f)},      // sqrt(1 + (24 - 12) / 12)
      {1e9f, 1.0f, 1e15f, 0, 12, kPrimeRate + 0.3f},             // the cap
      {1e9f, 0.1f, 1e15f, 0, 12, 0.5f - 0.1f + kPrimeRate},      // the cap of a poor rating
      {1e9f, 1.0f, -1e12f, 0, 12, 0.01f},                        // at least 1 %
      {0, 1.0f, 0, 0, 12, kPrimeRate + 0.3f},                    // no GDP: the highest rate
      {-5, 0.1f, 0, 0, 12, 0.5f - 0.1f + kPrimeRate},
  };
  for (const auto& row : rows) {
    region.gdp = row.gdp;
    region.creditRating = row.credit;
    region.nationalDebt = row.debt;
    region.loanPrincipal = 0;
    region.treasury = row.treasury;
    const float rate = region.GetLoanInterestRate(world, row.months);
    EXPECT_TRUE(std::isfinite(rate));
    EXPECT_NEAR(rate, row.rate, 1e-6f) << row.gdp << " " << row.debt;
  }
}

TEST(Loans, DayOfYear) {
  EXPECT_EQ(DayOfYear(DateFromYmd(2030, 1, 1)), 1);
  EXPECT_EQ(DayOfYear(DateFromYmd(2032, 12, 31)), 366);
}

class LoanCommands : public ::testing::Test {
 protected:
  LoanCommands() : pair(4, 1000) {
    for (CWorld* world : {&pair.host(), &pair.peer()}) {
      SetPrimeRate(*world);
      world->gameState.currentDay = static_cast<uint32_t>(DateFromYmd(2030, 3, 14).dayNumber);
      GiveCredit(*world->PlayerRegion(1), 4e9f);
      GiveCredit(*world->PlayerRegion(2), 2e9f);
      // Region 3 has no GDP.
      // Each machine's player reads of every loan once a day.
      auto loanNews = std::make_unique<EventDefinition>();
      loanNews->level = 1;
      loanNews->importance = 50;
      loanNews->deliveryFlags = 1;
      loanNews->newsSwitch = 1;
      loanNews->recurrenceKind = 10;
      world->eventDefinitions[323] = std::move(loanNews);
    }
  }

  // Posts on the machine that plays the region (the host also plays region 3); returns the
  // sequence number, which is the id of a loan the command takes.
  uint32_t Post(int region, uint32_t code, int32_t a1) {
    CWorld& world = region == LockstepPair::kPeerRegion ? pair.peer() : pair.host();
    auto command = CGameCommand::Init(world, code, region);
    command->rec.arg1 = a1;
    CGameCommand::Post(world, std::move(command), true);
    return static_cast<uint32_t>(region) << 24 | world.PlayerRegion(region)->commandSequence;
  }

  // Runs both machines until every command posted so far ran, checking the digests each tick.
  void Settle() {
    tick += kTestTickWindow + 1;
    ASSERT_EQ(pair.RunTicksTo(tick), "");
  }

  std::vector<LoanRecord> Loans(CWorld& world) {
    std::vector<LoanRecord> loans;
    world.ForEachLoan([&](CLoans& loan) { loans.push_back(loan.rec); });
    return loans;
  }

  LockstepPair pair;
  uint32_t tick = 1000;
};

TEST_F(LoanCommands, LoansAreTakenRepaidAndCancelledAlikeOnBothMachines) {
  const uint32_t first = Post(1, command_code::kTakeLoan, 24);
  const uint32_t second = Post(2, command_code::kTakeLoan, 11);
  const uint32_t none = Post(3, command_code::kTakeLoan, 12);
  EXPECT_EQ(pair.host().PlayerRegion(1)->working.stateFlags & 0x28u, 0x28u);  // pending
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const std::vector<LoanRecord> loans = Loans(*world);
    ASSERT_EQ(loans.size(), 2u);  // region 3 was refused
    EXPECT_EQ(loans[0].id, first);
    EXPECT_EQ(loans[0].debtor, 1);
    EXPECT_EQ(loans[0].termYears, 2);
    EXPECT_EQ(loans[0].scheduleKind, loan_schedule::kDayOfMonth);
    EXPECT_EQ(loans[0].scheduleDay, 14);
    EXPECT_EQ(loans[0].dueDay, static_cast<uint32_t>(DateFromYmd(2032, 3, 14).dayNumber));
    EXPECT_FLOAT_EQ(loans[0].amount, 4e9f * 0.005f * 2.0f);
    EXPECT_EQ(loans[1].id, second);
    EXPECT_EQ(loans[1].termYears, 0);  // 11 months
    CRegion& borrower = *world->PlayerRegion(1);
    EXPECT_FLOAT_EQ(borrower.treasury, loans[0].amount);
    EXPECT_FLOAT_EQ(borrower.loanPrincipal, loans[0].amount);
    EXPECT_FLOAT_EQ(borrower.creditRating, 0.99f);
    EXPECT_EQ(borrower.loansTaken, 1);
    EXPECT_EQ(borrower.working.stateFlags & 0x8u, 0u);
    CRegion& refused = *world->PlayerRegion(3);
    EXPECT_EQ(refused.creditRating, 0.0f);  // no penalty for a loan not given
    EXPECT_EQ(refused.loansTaken, 0);
    EXPECT_TRUE(std::isfinite(refused.treasury));
  }
  (void)none;
  // The news of the loans reached each machine's own player; the recurrence record that this
  // changed differs between the machines and stays out of the digest.
  EXPECT_EQ(pair.host().news.Count(1), 1);
  EXPECT_EQ(pair.host().news.Count(2), 0);
  EXPECT_EQ(pair.peer().news.Count(2), 1);
  EXPECT_EQ(pair.host().eventDefinitions[323]->lastDay, pair.host().gameState.currentDay);

  // Another region's loan, an unknown one and id 0 cannot be repaid.
  Post(2, command_code::kRepayLoan, static_cast<int32_t>(first));
  Post(1, command_code::kRepayLoan, 0x7F000001);
  Post(1, command_code::kRepayLoan, 0);
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(Loans(*world)[0].status, loan_status::kOpen);
    EXPECT_EQ(world->PlayerRegion(2)->working.stateFlags & 0x10u, 0u);
  }

  Post(1, command_code::kRepayLoan, static_cast<int32_t>(first));
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const LoanRecord loan = Loans(*world)[0];
    EXPECT_EQ(loan.status, loan_status::kClosed);
    EXPECT_EQ(loan.amount, 0.0f);
    CRegion& region = *world->PlayerRegion(1);
    EXPECT_FLOAT_EQ(region.treasury, 0.0f);
    EXPECT_FLOAT_EQ(region.loanPrincipal, 0.0f);
    EXPECT_FLOAT_EQ(region.creditRating, 0.99f * 1.01f);
  }

  // A repayment larger than the treasury is refused; cancelling closes the loans owed to the market.
  pair.host().PlayerRegion(2)->treasury = 0;
  pair.peer().PlayerRegion(2)->treasury = 0;
  Post(2, command_code::kRepayLoan, static_cast<int32_t>(second));
  Settle();
  EXPECT_EQ(Loans(pair.peer())[1].status, loan_status::kOpen);
  Post(2, command_code::kCancelLoansWith, 5);
  Settle();
  EXPECT_EQ(Loans(pair.peer())[1].status, loan_status::kOpen);
  Post(2, command_code::kCancelLoansWith, 0);
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(Loans(*world)[1].status, loan_status::kClosed);
    for (int region = 1; region <= 3; ++region) EXPECT_EQ(world->PlayerRegion(region)->outstandingChanges, 0);
  }
}

TEST_F(LoanCommands, CloseLoanClosesTheLoanNamedAndNothingElse) {
  const uint32_t id = Post(1, command_code::kTakeLoan, 12);
  Settle();
  Post(2, command_code::kCloseLoan, static_cast<int32_t>(id));
  Post(2, command_code::kCloseLoan, 0x7F000001);
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    ASSERT_EQ(Loans(*world).size(), 1u);
    EXPECT_EQ(Loans(*world)[0].status, loan_status::kClosed);
    EXPECT_GT(world->PlayerRegion(1)->loanPrincipal, 0.0f);
  }
}

}  // namespace loans_test
