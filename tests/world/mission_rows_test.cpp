// The missions of base-bound agents read from the game data's "TRAINING" rows: the row an order type
// takes, its days (column 0) and strength cost (column 3), and the set-up's report of a row whose
// values no mission can use.
#include <gtest/gtest.h>

#include <string>

#include "sim/simulation_sections.h"
#include "support/section_cases.h"
#include "world/mission_row.h"
#include "world/mission_rows_check.h"
#include "world/setup_log.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace mission_rows_test {

struct MissionWorld {
  MissionWorld() {
    world.Reset();
    world.setupLog = &log;
    RegisterSimulationSections(sections, SimulationSectionTargets{&world, &tables});
  }
  MissionRow Row(uint32_t orderType) const {
    return MissionRowOf(world.training[static_cast<size_t>(MissionIndexOf(orderType))]);
  }
  CWorld world;
  SimulationTables tables;
  SectionRegistry sections;
  CollectingSetupLog log;
};

TEST(MissionRows, AnOrderTypeTakesItsRowsDaysAndCostAndOrderTypesOutsideTheMissionsRowZero) {
  MissionWorld m;
  ReadSections(m.sections, "&&TRAINING 0\r\n1, 5, 0, 0, 1, 0\r\n19, 30, 0.5, 7, 2.5, 0\r\n20, 99, 0, 0, 99, 0\r\n");
  CheckMissionRows(m.world);
  EXPECT_TRUE(m.log.lines.empty());
  struct Case {
    uint32_t orderType;
    float days;
    float cost;
  };
  const Case cases[] = {
      {51, 5.0f, 1.0f}, {69, 30.0f, 2.5f}, {50, 0.0f, 0.0f},  // row 0: the file's rows count from 1
      {70, 0.0f, 0.0f},                                       // row 20 is a training row, not a mission's
      {3, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(m.Row(c.orderType).durationDays, c.days) << c.orderType;
    EXPECT_FLOAT_EQ(m.Row(c.orderType).strengthCost, c.cost) << c.orderType;
  }
}

// A negative, infinite or unreadable value is named in the set-up log with its row and order type
// and taken as 0; the row's other value stands.
TEST(MissionRows, AValueNoMissionCanUseIsReportedAndTakenAsZero) {
  struct Case {
    const char* line;
    float days;
    float cost;
  };
  const Case cases[] = {
      {"2, -3, 0, 0, 1.5, 0", 0.0f, 1.5f},
      {"2, 4, 0, 0, -1, 0", 4.0f, 0.0f},
      {"2, inf, 0, 0, 1, 0", 0.0f, 1.0f},
      {"2, 4, 0, 0, nan, 0", 4.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MissionWorld m;
    ReadSections(m.sections, std::string("&&TRAINING 0\r\n") + c.line + "\r\n");
    EXPECT_EQ(CheckMissionRows(m.world), 1);
    ASSERT_EQ(m.log.lines.size(), 1u);
    EXPECT_NE(m.log.lines[0].find("Mission row 2 (order type 52)"), std::string::npos) << m.log.lines[0];
    EXPECT_FLOAT_EQ(m.Row(52).durationDays, c.days);
    EXPECT_FLOAT_EQ(m.Row(52).strengthCost, c.cost);
    EXPECT_EQ(CheckMissionRows(m.world), 0) << "a mended row is not reported again";
  }
}

}  // namespace mission_rows_test
