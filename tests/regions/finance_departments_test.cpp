// The treasury and land departments in a running economy: days of the end-of-day economy with both
// departments in charge in every region, under every order of a small table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regions/treasury_rules.h"
#include "support/department_support.h"
#include "support/economy_world.h"
#include "support/scoped_float_mode.h"
#include "world/world.h"

namespace finance_departments_test {

// Each case builds a fresh world, puts both departments of every region under the case's orders,
// then alternates the economy step with the department updates for kDays rounds. The checks wait
// until the last round is done. They look first for floats that are not finite, then hold the
// confirmed tax rates, spending and one further budget value to their limits.
constexpr int kDays = 40;

TEST(FinanceDepartments, DaysOfEconomyStayFiniteAndWithinLimits) {
  const struct {
    uint32_t treasuryOrders, landOrders;
  } cases[] = {{0x0, 0x0},
               {0x100, 0x1000 | 0x10},
               {0x200 | 0x20, 0x1 | 0x40},
               {0x400 | 0x10, 0x200 | 0x100},
               {0x200000 | 0x400000, 0x400 | 0x4}};
  for (const auto& c : cases) {
    CWorld world;
    BuildEconomyWorld(world);
    // Entered after the world is built and held until the case ends, so every simulated day runs
    // under it.
    ScopedGameFloatMode mode;
    world.leaders.resize(1);
    SetMinisterSkills(world.leaders[0], 1.0f, 0.5f);
    for (int number = 1; number <= world.HighestSlot(); ++number) {
      RegionState& state = world.PlayerRegion(number)->confirmed;
      for (const int d : {department::kTreasury, department::kLand}) {
        SettingRow& row = state.settingRows[d];
        row.filled = 1;
        row.standing = 10000;
        // The second case, for example, gives the treasury 0x100 and land 0x1000 | 0x10 = 0x1010.
        row.orders = d == department::kTreasury ? c.treasuryOrders : c.landOrders;
      }
      // Copied once both rows are set, so the two copies enter the first day with the same orders.
      world.PlayerRegion(number)->working = state;
    }
    for (int day = 0; day < kDays; ++day) {
      StepEconomyDay(world);
      for (int number = 1; number <= world.HighestSlot(); ++number) {
        // Both updates follow the economy step, the treasury before land within each region.
        world.PlayerRegion(number)->UpdateTreasury(world);
        world.PlayerRegion(number)->UpdateLand(world);
      }
    }
    EXPECT_EQ(NonFiniteFloats(world), std::vector<std::string>{}) << "orders " << c.treasuryOrders;
    for (int number = 1; number <= world.HighestSlot(); ++number) {
      const RegionState& state = world.PlayerRegion(number)->confirmed;
      for (int k = 0; k < 8; ++k) {
        EXPECT_LE(state.budgetRates[k], treasury_rules::kMaxTaxRates[static_cast<size_t>(k)]) << "rate " << k;
        EXPECT_GE(state.budgetRates[k], 0.0f);
        EXPECT_LE(state.socialSpending[k], 2.0f) << "line " << k;
      }
      EXPECT_LE(state.budgetValue8, 0.05f);
    }
  }
}

}  // namespace finance_departments_test
