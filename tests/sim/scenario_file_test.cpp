// Scenario files: the "GMC" keys fill the session settings, the dates become day numbers, missing
// values take their defaults, and a missing file still leaves completed settings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "data/game_date.h"
#include "sim/scenario_file.h"
#include "support/scoped_current_folder.h"
#include "world/world.h"

namespace scenario_file_test {

uint32_t DayNumber(int year, int month, int day) {
  return static_cast<uint32_t>(DateFromYmd(year, month, day).dayNumber);
}

class ScenarioFile : public testing::Test {
 protected:
  ScenarioFile() : current_(VT_FIXTURE_DIR "/data") {
    world.Reset();
    targets = SimulationSectionTargets{&world, &tables};
  }

  std::string StateFolder() const { return world.gameState.scenarioFolder; }

  CWorld world;
  SimulationTables tables;
  SimulationSectionTargets targets;

 private:
  ScopedCurrentFolder current_;
};

TEST_F(ScenarioFile, FillsTheSessionSettingsWithDayNumbersAndNames) {
  ASSERT_EQ(LoadScenario(targets, "Test1939", "SCENARIO\\", 0x2, true), kResultOk);
  const SessionSettings& s = world.sessionSettings;
  EXPECT_EQ(s.playSetFile, "Europe");
  EXPECT_EQ(s.inclFile, "AllLoad");  // its line has no colon
  EXPECT_EQ(s.nextUpMap, "Next");
  EXPECT_EQ(s.mapLevel, 7);  // the condition mask opened the "#ifset" block
  EXPECT_EQ(s.startDay, DayNumber(1939, 9, 1));
  EXPECT_EQ(s.victoryDay, DayNumber(1945, 5, 8));
  EXPECT_EQ(s.victoryHex[1], 20);
  EXPECT_EQ(s.difficulty[0], 3);
  EXPECT_EQ(s.difficulty[1], 2);
  EXPECT_EQ(s.difficulty[2], 0);  // a short line sets the rest of its run to 0
  EXPECT_EQ(s.optionFlags, session_options::kFogOfWar | session_options::kAlliedVictory);
  EXPECT_EQ(s.setupFlags, session_setup::kThirdPartyRel);
  EXPECT_EQ(s.scenarioFlags, scenario_flags::kOldFormat);
  EXPECT_EQ(s.regionAllies, 100);
  EXPECT_EQ(s.regionAxis, 1188);  // the start lies before 1946
  EXPECT_EQ(s.gameLength, 255);   // played to the victory date
  EXPECT_EQ(s.scenarioFolder, "SCENARIO\\");
  // The scenario goes on with a section of its own.
  EXPECT_EQ(world.continents[3].name, "Asia");
  EXPECT_EQ(world.scenarioTexts.fileName, "Test1939");
  EXPECT_STREQ(world.gameState.scenarioName, "Test1939");
  EXPECT_EQ(StateFolder(), "SCENARIO\\");
}

// A new scenario starts from nothing: what the last one's files added is gone. A load resets the
// world first, then reads the scenario file.
TEST_F(ScenarioFile, ANewLoadForgetsTheLastScenariosData) {
  ASSERT_EQ(LoadScenario(targets, "Test1939", "SCENARIO\\", 0x2, true), kResultOk);
  world.scheduledActions.Add(std::make_unique<ScheduledAction>());
  world.regionTechs.PushBack4(0x00050007);
  world.treaties[4].name = "Old Treaty";
  world.continents[2].name = "Atlantis";
  world.unitCounter = 9;
  world.scenarioTexts.lists[2][7] = "Old Text";
  tables.regionTexts[5].texts[0] = "Old Name";

  world.Reset();
  ASSERT_EQ(LoadScenario(targets, "Test1950", "SCENARIO\\", 0, true), kResultOk);
  EXPECT_EQ(world.scheduledActions.Count(), 0u);
  EXPECT_EQ(world.regionTechs.count, 0u);
  EXPECT_EQ(world.treaties[4].name, "");
  EXPECT_EQ(world.continents[2].name, "");
  EXPECT_EQ(world.continents[3].name, "");  // the first scenario's own section
  EXPECT_EQ(world.unitCounter, 0u);
  EXPECT_EQ(world.scenarioTexts.lists[2][7], "");
  EXPECT_EQ(world.scenarioTexts.fileName, "Test1950");
  EXPECT_EQ(tables.regionTexts[5].texts[0], "");
}

TEST_F(ScenarioFile, WithoutItsSettingsTheSharedRecordKeepsItsValues) {
  world.sessionSettings.optionFlags = 0x1234;
  world.sessionSettings.gameLength = 12;
  world.sessionSettings.programVersion = 1;
  ASSERT_EQ(LoadScenario(targets, "Test1939", "SCENARIO\\", 0, false), kResultOk);
  const SessionSettings& s = world.sessionSettings;
  EXPECT_EQ(s.optionFlags, 0x1234u);
  EXPECT_EQ(s.gameLength, 12);
  EXPECT_EQ(s.difficulty[0], 0);
  EXPECT_EQ(s.programVersion, kSessionProgramVersion);
  EXPECT_EQ(s.mapLevel, 2);  // the scenario part is the file's
  EXPECT_EQ(s.startDay, DayNumber(1939, 9, 1));
}

TEST_F(ScenarioFile, ShortValuesAndALaterStartGiveTheirDefaults) {
  ASSERT_EQ(LoadScenario(targets, "Test1950", "SCENARIO\\", 0, true), kResultOk);
  const SessionSettings& s = world.sessionSettings;
  EXPECT_EQ(s.startYmd.year, 1950);
  EXPECT_EQ(s.startYmd.month, 0);
  EXPECT_EQ(s.startDay, DayNumber(1950, 0, 0));
  EXPECT_EQ(s.playSetFile, "DEFAULT");  // given as an empty field
  EXPECT_EQ(s.regionAxis, 889);
  EXPECT_EQ(s.victoryDay, 0u);
  EXPECT_EQ(s.gameLength, 0);
}

TEST_F(ScenarioFile, AMissingScenarioFailsWithTheDefaultsApplied) {
  world.sessionSettings.playSetFile = "Old";
  EXPECT_EQ(LoadScenario(targets, "Absent", nullptr, 0, true, ScenarioChoice{3, 0}), kResultFail);
  const SessionSettings& s = world.sessionSettings;
  EXPECT_EQ(s.scenarioFolder, "MULTIPLAYER\\");
  EXPECT_EQ(s.playSetFile, "DEFAULT");
  EXPECT_EQ(s.inclFile, "AllLoad");
  EXPECT_EQ(s.regionAllies, 2989);
  EXPECT_EQ(s.regionAxis, 1188);
  EXPECT_EQ(world.scenarioTexts.fileName, "Absent");
  EXPECT_STREQ(world.gameState.scenarioName, "Absent");
}

TEST_F(ScenarioFile, TheFolderFollowsTheMenusWhenNoneIsGiven) {
  struct Case {
    ScenarioChoice choice;
    const char* folder;
  };
  const Case cases[] = {{{1, 0}, "CAMPAIGN\\"}, {{7, 0}, "CUSTOM\\"}, {{0, 2}, "CUSTOM\\"},
                        {{0, 1}, "SCENARIO\\"}, {{9, 0}, "SCENARIO\\"}, {{0, 5}, "SCENARIO\\"}};
  for (const Case& c : cases) {
    LoadScenario(targets, "Absent", "", 0, true, c.choice);
    EXPECT_EQ(world.sessionSettings.scenarioFolder, c.folder) << c.choice.sessionKind << " " << c.choice.scenarioList;
  }
}

}  // namespace scenario_file_test
