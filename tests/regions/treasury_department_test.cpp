// The treasury department's daily step: locks, the reset of rates at 0, loans and their advice-only
// form, advice to the other departments, the averages, and both state copies written alike.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "regions/treasury_rules.h"
#include "support/department_support.h"
#include "support/economy_world.h"
#include "support/event_news.h"
#include "support/scoped_float_mode.h"
#include "world/loans.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace treasury_department_test {

using treasury_rules::kMaxTaxRates;

class TreasuryDepartment : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildEconomyWorld(world);
    event_news::DefineEvents(world, {15, 102, 176, 260, 444, 989});
    event_news::WatchAs(world, 1);
    world.leaders.resize(1);
    SetMinisterSkills(world.leaders[0], 1.0f, 0.5f);  // s = 0.1, m = 0.6
    region = world.PlayerRegion(1);
    region->gdp = 1e12f;
    region->treasury = 1e10f;
    region->inflation = 0.0f;
    region->priceIndex = 1.0f;
    // Balanced books: B = 0, daily expenses 1e7, so the reserve lasts 1,000 days.
    region->confirmed.incomeTotal = 3.65e9f;
    region->confirmed.expenseTotal = 3.65e9f;
    SettingRow& row = Row();
    row.filled = 1;
    row.standing = 10000;
    row.leaderIndex = 0;
    region->working = region->confirmed;
  }

  SettingRow& Row() { return region->confirmed.settingRows[department::kTreasury]; }
  void Run() {
    region->working = region->confirmed;
    region->UpdateTreasury(world);
  }
  void AddWorldLoan(uint32_t id, float amount, float rate) {
    auto loan = std::make_unique<CLoans>();
    loan->rec.status = loan_status::kOpen;
    loan->rec.debtor = 1;
    loan->rec.creditor = 0;
    loan->rec.amount = amount;
    loan->rec.rate = rate;
    loan->rec.id = id;
    world.AddLoan(std::move(loan));
  }
  bool HasNews(uint32_t id) {
    for (uint32_t item : event_news::NewsIds(world, 1))
      if (item == id) return true;
    return false;
  }

  CWorld world;
  CRegion* region = nullptr;
  ScopedGameFloatMode mode;
};

// A deficit (g < -1) with a content people and orders bit 8: every unlocked rate grows and is then
// scaled up, and every unlocked spending line moves; a lock keeps its rate and its line.
TEST_F(TreasuryDepartment, LockedRatesAndLinesNeverChange) {
  const struct {
    uint32_t options;
    uint32_t lockedRates;
    uint32_t lockedLines;
  } cases[] = {
      {1u << 0, 0x01, 0x01}, {1u << 2, 0x04, 0x04},  {1u << 3, 0x08, 0x08},  {1u << 5, 0x20, 0x20},
      {1u << 7, 0x80, 0x80}, {0x100000, 0xFF, 0xFF}, {1u << 16, 0xFF, 0x00},
  };
  for (const auto& c : cases) {
    SetUp();
    region->confirmed.incomeTotal = 0.0f;
    region->confirmed.expenseTotal = 1e11f;
    for (float& level : region->confirmed.socialSpending) level = 0.3f;
    for (int k = 0; k < 8; ++k) region->confirmed.budgetRates[k] = kMaxTaxRates[static_cast<size_t>(k)] * 0.5f;
    Row().orders = 1u << 8;
    Row().options = c.options;
    const RegionState before = region->confirmed;
    Run();
    for (int k = 0; k < 8; ++k) {
      const bool rateLocked = (c.lockedRates >> k & 1) != 0;
      const bool lineLocked = (c.lockedLines >> k & 1) != 0;
      for (const RegionState* s : {&region->confirmed, &region->working}) {
        if (rateLocked)
          EXPECT_EQ(s->budgetRates[k], before.budgetRates[k]) << "options " << c.options << " rate " << k;
        else
          EXPECT_NE(s->budgetRates[k], before.budgetRates[k]) << "options " << c.options << " rate " << k;
        if (lineLocked)
          EXPECT_EQ(s->socialSpending[k], before.socialSpending[k]) << "options " << c.options << " line " << k;
        else
          EXPECT_NE(s->socialSpending[k], before.socialSpending[k]) << "options " << c.options << " line " << k;
      }
    }
  }
}

TEST_F(TreasuryDepartment, RateAtZeroResetsToATenthOfItsMaximum) {
  for (int k = 0; k < 8; ++k) {
    SetUp();
    region->confirmed.budgetRates[k] = 0.0f;
    const RegionState before = region->confirmed;
    Run();
    for (int j = 0; j < 8; ++j) {
      const float expected = j == k ? kMaxTaxRates[static_cast<size_t>(j)] * 0.1f : before.budgetRates[j];
      EXPECT_EQ(region->confirmed.budgetRates[j], expected) << "rate " << j << " after rate " << k << " at 0";
      EXPECT_EQ(region->working.budgetRates[j], expected);
    }
  }
}

// No rate, no expenses and no GDP: the target average is 0 and stays 0 under its daily step (as a
// loop it would never end), nothing divides by the average, and every value stays finite.
TEST_F(TreasuryDepartment, ZeroAverageAndNoExpensesStayFinite) {
  for (float& rate : region->confirmed.budgetRates) rate = 0.0f;
  region->confirmed.budgetValue8 = 0.0f;
  region->confirmed.incomeTotal = 0.0f;
  region->confirmed.expenseTotal = 0.0f;
  region->gdp = 0.0f;
  region->treasury = -1.0f;  // no reserve: R = 0, so the target average steps toward 0.8
  Row().orders = 1u << 8;    // advice bit 2
  Run();
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(region->confirmed.budgetRates[k], kMaxTaxRates[static_cast<size_t>(k)] * 0.1f);
    EXPECT_TRUE(std::isfinite(region->confirmed.socialSpending[k]));
  }
  EXPECT_EQ(region->confirmed.budgetValue8, 0.0f);
  EXPECT_TRUE(std::isfinite(region->departmentAverages[0][department_average::kTreasury]));
}

// Repayment (orders 0x200) and loan taking (orders 0x100): carried out in both copies, or with option
// bit 18 only advised by events 989 and 260.
TEST_F(TreasuryDepartment, LoansTakenRepaidOrAdvised) {
  const uint32_t kAdviceOnly = 1u << 18;
  for (const bool adviceOnly : {false, true}) {
    SetUp();
    AddWorldLoan(0x1001, 1e9f, 0.05f);
    AddWorldLoan(0x1002, 2e9f, 0.04f);
    Row().orders = 0x200;
    Row().options = adviceOnly ? kAdviceOnly : 0;
    region->outstandingChanges = 0;
    Run();
    EXPECT_EQ(HasNews(989), adviceOnly);
    EXPECT_EQ(world.FindLoanById(0x1001)->IsOpen(), adviceOnly);
    EXPECT_TRUE(world.FindLoanById(0x1002)->IsOpen());
    EXPECT_EQ(region->treasury, adviceOnly ? 1e10f : 9e9f);
    EXPECT_EQ(region->outstandingChanges, 0);
    EXPECT_EQ(region->working.stateFlags & 0x18u, 0u);
  }
  for (const bool adviceOnly : {false, true}) {
    SetUp();
    Row().orders = 0x100;
    Row().options = adviceOnly ? kAdviceOnly : 0;
    region->outstandingChanges = 0;
    const float limit = region->GetBorrowingLimit();
    ASSERT_GT(limit, 0.0f);
    Run();
    const uint32_t id = 1u << 24 | 0x800000u | 0u;
    EXPECT_EQ(HasNews(260), adviceOnly);
    EXPECT_EQ(world.FindLoanById(id) != nullptr, !adviceOnly);
    EXPECT_EQ(region->loansTaken, adviceOnly ? 0 : 1);
    EXPECT_EQ(region->treasury, adviceOnly ? 1e10f : 1e10f + limit);
    EXPECT_EQ(region->outstandingChanges, 0);
    for (const RegionState* s : {&region->confirmed, &region->working})
      EXPECT_EQ(s->settingRows[department::kLand].advice & 0xE0u, 0xE0u);
  }
}

// A deficit (g < -1 gives advice 0x1C) advises every other department, in both copies.
TEST_F(TreasuryDepartment, DeficitAdvisesTheOtherDepartments) {
  region->confirmed.incomeTotal = 0.0f;
  region->confirmed.expenseTotal = 1e11f;
  Run();
  const std::array<uint32_t, 6> expected = {0x1u | 0x110u, 0x2u, 0x1Cu, 0x1u, 0x1u, 32u};
  for (const RegionState* s : {&region->confirmed, &region->working}) {
    EXPECT_EQ(s->settingRows[department::kTreasury].advice & 0x1Cu, 0x1Cu);
    for (int d = 0; d < 6; ++d) {
      if (d == department::kTreasury) continue;
      EXPECT_EQ(s->settingRows[d].advice, expected[static_cast<size_t>(d)]) << "department " << d;
    }
  }
}

TEST_F(TreasuryDepartment, Averages) {
  const struct {
    float civ, credit, treasury, first, second;
  } cases[] = {
      // first = (old x 47 + [T > 0] + civ + credit) x 0.02; second = (old x 49 + 2 civ) x 0.02
      {0.6f, 1.0f, 1e10f, (0.5f * 47 + 1 + 0.6f + 1.0f) * 0.02f, (0.5f * 49 + 1.2f) * 0.02f},
      {0.6f, 1.0f, -1e9f, (0.5f * 47 + 0 + 0.6f + 1.0f) * 0.02f, (0.5f * 49 + 1.2f) * 0.02f},
  };
  for (const auto& c : cases) {
    SetUp();
    world.sessionSettings.setupFlags |= session_setup::kDebtFree;  // no loan moves the credit rating
    region->civApproval = c.civ;
    region->creditRating = c.credit;
    region->treasury = c.treasury;
    region->departmentAverages[0][department_average::kTreasury] = 0.5f;
    region->departmentAverages[1][department_average::kTreasury] = 0.5f;
    Run();
    EXPECT_FLOAT_EQ(region->departmentAverages[0][department_average::kTreasury], c.first);
    EXPECT_FLOAT_EQ(region->departmentAverages[1][department_average::kTreasury], c.second);
  }
  // Clamped at 1.
  SetUp();
  region->departmentAverages[0][department_average::kTreasury] = 1.0f;
  region->creditRating = 1.5f;
  Run();
  EXPECT_EQ(region->departmentAverages[0][department_average::kTreasury], 1.0f);
}

TEST_F(TreasuryDepartment, DisabledOrNotInChargeDoesNothing) {
  for (const bool filled : {false, true}) {
    SetUp();
    MakeIdle(Row(), filled);
    Row().orders = 0x100;
    region->confirmed.budgetRates[0] = 0.0f;
    region->working = region->confirmed;
    const std::vector<uint8_t> before = RegionImage(*region);
    region->UpdateTreasury(world);
    EXPECT_EQ(RegionImage(*region), before);
    EXPECT_TRUE(event_news::NewsIds(world, 1).empty());
  }
}

// The working copy, whatever it held, receives the confirmed copy's new values; no outstanding
// change is counted.
TEST_F(TreasuryDepartment, BothCopiesWrittenAlike) {
  region->confirmed.incomeTotal = 0.0f;
  region->confirmed.expenseTotal = 1e11f;
  region->working = region->confirmed;
  for (float& rate : region->working.budgetRates) rate = 0.3f;
  for (float& level : region->working.socialSpending) level = 1.9f;
  region->outstandingChanges = 2;
  region->UpdateTreasury(world);
  const RegionState& c = region->confirmed;
  const RegionState& w = region->working;
  EXPECT_EQ(std::memcmp(c.budgetRates, w.budgetRates, sizeof c.budgetRates), 0);
  EXPECT_EQ(std::memcmp(c.socialSpending, w.socialSpending, sizeof c.socialSpending), 0);
  EXPECT_EQ(c.budgetValue8, w.budgetValue8);
  for (int d = 0; d < 6; ++d) EXPECT_EQ(c.settingRows[d].advice, w.settingRows[d].advice);
  EXPECT_EQ(region->outstandingChanges, 2);
}

TEST(TreasuryRules, ApprovalFloorAndReserveDays) {
  EXPECT_EQ(treasury_rules::ApprovalFloor(2e11f), 0.5f);
  EXPECT_FLOAT_EQ(treasury_rules::ApprovalFloor(5e10f), 0.45f);
  EXPECT_FLOAT_EQ(treasury_rules::ApprovalFloor(5e9f), 0.35f);
  EXPECT_FLOAT_EQ(treasury_rules::ApprovalFloor(1e9f), 0.7f);
  EXPECT_EQ(treasury_rules::ApprovalFloor(-1.0f), 0.2f);
  EXPECT_EQ(treasury_rules::ReserveDays(100.0f, 10.0f, 1000.0f), 10.0f);
  EXPECT_EQ(treasury_rules::ReserveDays(100.0f, 0.0f, 1000.0f), 1000.0f);
  EXPECT_EQ(treasury_rules::ReserveDays(-100.0f, 0.0f, 1000.0f), 0.0f);
  EXPECT_EQ(treasury_rules::ClampWord26(0.01f), 0.01f);
  EXPECT_EQ(treasury_rules::ClampWord26(0.5f), 0.05f);
}

// The social spending step on its own: a line below its target grows, a line that takes more than a
// quarter of the cost falls, a lock holds, and in debt only line 3 answers its advice.
TEST(TreasuryRules, SpendingLevels) {
  treasury_rules::SpendingInputs base;
  base.s = 0.1f;
  base.v = 1.0f;
  base.T = 1e10f;
  base.B = 1e9f;
  base.g = 0.5f;
  base.dailyExpenses = 1e7f;
  for (int k = 0; k < 8; ++k) {
    base.ratings[k] = 0.5f;
    base.costRates[k] = 1.0f;
    base.defaults[k] = 1.0f;
  }
  const float grown = 0.5f + (0.2f - 0.1f) * 0.05f;  // target 0.72 is above rating and level

  const struct {
    const char* name;
    int line;
    float costRate;
    bool keep;
    uint32_t K;
    float treasury;
    float expectedLine, expectedOthers;
  } cases[] = {
      {"growth", 0, 1.0f, false, 0, 1e10f, grown, grown},
      {"quarter of the cost", 0, 10.0f, false, 0, 1e10f, grown * 0.99f, grown},
      {"locked", 1, 1.0f, true, 0, 1e10f, 0.5f, grown},
      {"line 3 in debt", 2, 1.0f, false, 0x4000000 | 0x8000000, -1.0f, 0.51f, 0.5f},
  };
  for (const auto& c : cases) {
    treasury_rules::SpendingInputs in = base;
    in.costRates[c.line] = c.costRate;
    in.keep[c.line] = c.keep;
    in.K = c.K;
    in.T = c.treasury;
    float levels[8];
    for (float& level : levels) level = 0.5f;
    treasury_rules::SetSpendingLevels(in, levels);
    for (int k = 0; k < 8; ++k)
      EXPECT_FLOAT_EQ(levels[k], k == c.line ? c.expectedLine : c.expectedOthers) << c.name << " line " << k;
  }
}

}  // namespace treasury_department_test
