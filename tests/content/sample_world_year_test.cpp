// A year of full game days on the sample world: the set-up, the start passes, then 365 days of the
// end-of-day order (economy, world passes and hex pass) leave no NaN or infinity in any region record
// or the world economy table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "sim/scenario_file.h"
#include "regions/start_passes.h"
#include "support/economy_world.h"
#include "support/scoped_current_folder.h"
#include "support/scoped_float_mode.h"
#include "world/world.h"

namespace sample_world_year_test {

// The scan reads every word as a float; the sample world's colours and availability masks are whole
// words of bits (all bits set means "every region"), not floats.
std::vector<std::string> NonFiniteFloatsOfFloatFields(const CWorld& world) {
  std::vector<std::string> found = NonFiniteFloats(world);
  std::erase_if(found, [](const std::string& word) {
    for (const char* bitWord : {" byte 20", " byte 136", " byte 152"})
      if (word.starts_with("region ") && word.ends_with(bitWord)) return true;
    return false;
  });
  return found;
}

TEST(SampleWorldYear, AYearOfFullDaysLeavesEveryFloatFinite) {
  const ScopedCurrentFolder current(std::filesystem::path(VT_SOURCE_CONTENT_DIR));
  CWorld world;
  world.Reset();
  SimulationTables tables;
  const SimulationSectionTargets targets{&world, &tables};
  ASSERT_EQ(LoadScenario(targets, "Marrowsea", "SCENARIO\\", 0, true), kResultOk);
  world.RelinkPlayerRegions();
  world.SetupLoadedScenario(true);
  ASSERT_NE(world.economy, nullptr);

  const ScopedGameFloatMode floatMode;
  InitRegionsForStart(world, 1);
  PlaceStartingPopulation(world);
  const std::vector<std::string> atStart = NonFiniteFloatsOfFloatFields(world);
  ASSERT_TRUE(atStart.empty()) << atStart.front();
  for (int day = 1; day <= 365; ++day) {
    StepEconomyDay(world);
    const std::vector<std::string> found = NonFiniteFloatsOfFloatFields(world);
    ASSERT_TRUE(found.empty()) << "day " << day << ": " << found.front();
  }
  EXPECT_GT(world.economy->worldPopulation, 0.0f);
}

}  // namespace sample_world_year_test
