// The state report after a batch of days: the full breakdown on the first batch (or on every batch
// when asked), and on the others only the turn, the local region's manpower and the floating-point
// mode with the sweep register, alike for two machines in step.
#include "sim/daily_state_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/localized_texts.h"
#include "support/economy_world.h"
#include "world/region.h"
#include "world/world.h"

namespace daily_state_log_test {

std::vector<std::string> Report(CWorld& world, bool fullBreakdown) {
  std::vector<std::string> lines;
  WriteDailyLog(world, fullBreakdown, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& start) {
  for (const std::string& line : lines)
    if (line.starts_with(start)) return true;
  return false;
}

TEST(DailyStateLog, TheFirstBatchOrTheOptionGivesTheFullBreakdownTheOthersTheTurnAndTheMachineLines) {
  CWorld world;
  BuildEconomyWorld(world);
  world.gameState.sweepRegister = 1234;
  const struct {
    const char* name;
    uint32_t batch;
    bool full;
    size_t lines;  // 3 regions of 1 + 1 + 9 + 11 lines, the map's 19, the turn, 4 summaries, 2
  } cases[] = {{"first batch", 0, false, 3 * 22 + 19 + 1 + 4 + 2},
               {"a later batch", 1, false, 3},
               {"a later batch with the option", 1, true, 3 * 22 + 19 + 1 + 4 + 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.gameState.batchCounter = c.batch;
    const std::vector<std::string> lines = Report(world, c.full);
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(Has(lines, "Player 2 ("), c.full || c.batch == 0);
    EXPECT_EQ(Has(lines, "Entire Map:"), c.full || c.batch == 0);
    EXPECT_TRUE(Has(lines, "End of Turn " + std::to_string(c.batch) + "\n"));
    EXPECT_TRUE(Has(lines, "poparmy "));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Current lfsr: 1234\n"), std::string::npos) << lines.back();
    for (const std::string& line : lines) EXPECT_TRUE(line.ends_with("\n")) << line;
  }
}

TEST(DailyStateLog, TwoMachinesInStepWriteTheSameReport) {
  CWorld one;
  CWorld two;
  for (CWorld* world : {&one, &two}) {
    BuildEconomyWorld(*world);
    StepEconomyDay(*world);
  }
  EXPECT_EQ(Report(one, true), Report(two, true));
}

// The summary line shows product 0's stock under the product table's name for it, whatever the
// product is (the sample's product 0 is grain).
TEST(DailyStateLog, TheSummaryNamesTheProductFromTheProductTable) {
  CWorld world;
  BuildEconomyWorld(world);
  world.PlayerRegion(2)->name = "Second";
  world.PlayerRegion(2)->productRows[0].word[0] = 42.5f;
  LocalTexts().products[0] = "Grain";
  const std::vector<std::string> lines = Report(world, true);
  LocalTexts().products[0].clear();
  bool found = false;
  for (const std::string& line : lines)
    if (line.starts_with("Second ") && line.find("/Land ") != std::string::npos) {
      found = true;
      EXPECT_NE(line.find("/Grain        42.50\n"), std::string::npos) << line;
      EXPECT_EQ(line.find("Petrol"), std::string::npos) << line;
    }
  EXPECT_TRUE(found);
}

}  // namespace daily_state_log_test
