// The outstanding-change protocol between a region's working and confirmed state.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "world/region.h"

namespace pending_change_test {

// A command applier as the command codes have them: change the selected copy, then the protocol.
void ApplyBudgetRate(CRegion& region, bool confirmed, float value) {
  region.State(confirmed).budgetRates[0] = value;
  region.FinishChange(confirmed);
}

TEST(PendingChanges, ConfirmedChangesCatchUpWithTheWorkingCopy) {
  auto region = std::make_unique<CRegion>();
  ApplyBudgetRate(*region, false, 0.1f);
  ApplyBudgetRate(*region, false, 0.2f);
  ApplyBudgetRate(*region, false, 0.3f);
  EXPECT_EQ(region->outstandingChanges, 3);
  ApplyBudgetRate(*region, true, 0.1f);
  ApplyBudgetRate(*region, true, 0.2f);
  EXPECT_EQ(region->outstandingChanges, 1);
  EXPECT_EQ(region->working.budgetRates[0], 0.3f);  // the third change still shows
  ApplyBudgetRate(*region, true, 0.3f);
  EXPECT_EQ(region->outstandingChanges, 0);
  EXPECT_EQ(std::memcmp(&region->working, &region->confirmed, sizeof(RegionState)), 0);
}

TEST(PendingChanges, ACommandWithAnApplierCountsTwice) {
  auto region = std::make_unique<CRegion>();
  region->confirmed.budgetRates[1] = 0.5f;
  region->working.budgetRates[1] = 0.5f;
  // Posted locally: applier and executor each count once.
  ApplyBudgetRate(*region, false, 0.7f);
  region->working.budgetRates[1] = 0.9f;  // a value only the working copy has
  region->CountCommandPass(false);
  EXPECT_EQ(region->outstandingChanges, 2);
  // At its due tick: the applier lowers to 1 (no copy), the executor to 0 (no copy either).
  ApplyBudgetRate(*region, true, 0.7f);
  EXPECT_EQ(region->outstandingChanges, 1);
  region->CountCommandPass(true);
  EXPECT_EQ(region->outstandingChanges, 0);
  EXPECT_EQ(region->working.budgetRates[1], 0.9f);  // kept until the end-of-day copy
}

TEST(PendingChanges, AConfirmedChangeWithNothingOutstandingCopiesAtOnce) {
  auto region = std::make_unique<CRegion>();
  region->working.defcon = 4;  // not outstanding: the counter is 0
  ApplyBudgetRate(*region, true, 0.4f);
  EXPECT_EQ(region->outstandingChanges, 0);
  EXPECT_EQ(region->working.budgetRates[0], 0.4f);
  EXPECT_EQ(region->working.defcon, 0);
  // A counter below 0, as a damaged file may hold it, counts as 0 and never falls further.
  region->outstandingChanges = -3;
  ApplyBudgetRate(*region, true, 0.6f);
  EXPECT_EQ(region->outstandingChanges, 0);
  EXPECT_EQ(region->working.budgetRates[0], 0.6f);
  region->CountCommandPass(true);
  EXPECT_EQ(region->outstandingChanges, 0);
}

}  // namespace pending_change_test
