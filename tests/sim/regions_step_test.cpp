// The staggered region steps: call k of a slot visits the regions of index k, k + 24, ...; the
// operations averages move for every active region that is not the placeholder, whether or not a
// minister is in charge; the screens are asked to refresh when the local region's index comes up.
#include "sim/regions_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "regions/cabinet_world.h"
#include "support/recording_game_shell_port.h"

namespace regions_step_test {

constexpr int kRegions = 60;

float OperationsAverage(CWorld& world, int index) {
  return world.PlayerRegion(index)->departmentAverages[0][department_average::kOperations];
}

TEST(RegionsStep, CallKVisitsTheRegionsOfIndexKMod24) {
  CWorld world;
  BuildCabinetWorld(world, kRegions);
  for (int index = 1; index <= kRegions; ++index) world.PlayerRegion(index)->alertLevel = 1.0f;  // moves the average
  for (int call = 0; call < kRegionStepCalls; ++call) {
    std::vector<int> visited;
    std::vector<float> before(kRegions + 1);
    for (int index = 1; index <= kRegions; ++index) before[index] = OperationsAverage(world, index);
    RegionsStep(world, region_phase::kOperationsAverages, call);
    for (int index = 1; index <= kRegions; ++index)
      if (OperationsAverage(world, index) != before[index]) visited.push_back(index);
    std::vector<int> expected;
    for (int index = call == 0 ? kRegionStepCalls : call; index <= kRegions; index += kRegionStepCalls)
      expected.push_back(index);
    EXPECT_EQ(visited, expected) << "call " << call;
  }
}

// Both operations averages, for regions with and without a minister in charge; a region that is not
// active, or the placeholder, is left alone.
TEST(RegionsStep, OperationsAveragesMoveForEveryActiveRegion) {
  CWorld world;
  BuildCabinetWorld(world, 4);
  for (int department = 0; department < 6; ++department) SetDepartment(*world.PlayerRegion(2), department, 0, 0);
  world.PlayerRegion(3)->status = region_status::kPlaceholder;
  world.PlayerRegion(4)->status = region_status::kEliminated;
  for (int index = 1; index <= 4; ++index) world.PlayerRegion(index)->alertLevel = 1.0f;
  RegionsStep(world, region_phase::kOperationsAverages, 1);
  RegionsStep(world, region_phase::kOperationsAverages, 2);
  RegionsStep(world, region_phase::kOperationsAverages, 3);
  RegionsStep(world, region_phase::kOperationsAverages, 4);
  for (const int index : {1, 2}) {
    const CRegion& region = *world.PlayerRegion(index);
    // (0.5 x 48 + alert 1.0 + military approval 0.5) x 0.02 and (0.5 x 49 + 0.5) x 0.02
    EXPECT_NEAR(region.departmentAverages[0][department_average::kOperations], 0.51f, 1e-6f) << index;
    EXPECT_NEAR(region.departmentAverages[1][department_average::kOperations], 0.5f, 1e-6f) << index;
  }
  for (const int index : {3, 4}) {
    EXPECT_EQ(world.PlayerRegion(index)->departmentAverages[0][department_average::kOperations], 0.5f) << index;
  }
}

// The phases of the slots: 4 treasury, 5 defence, 7 research, 8 land, 9 the state averages; the other
// slots do nothing.
TEST(RegionsStep, EachPhaseRunsItsDepartment) {
  const struct {
    int phase;
    bool treasury, defence, research, land, state;
  } cases[] = {
      {1, false, false, false, false, false},  {2, false, false, false, false, false},
      {3, false, false, false, false, false},  {4, true, false, false, false, false},
      {5, false, true, false, false, false},   {7, false, false, true, false, false},
      {8, false, false, false, true, false},   {9, false, false, false, false, true},
      {10, false, false, false, false, false}, {11, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    CWorld world;
    BuildCabinetWorld(world, 1);
    CRegion& region = *world.PlayerRegion(1);
    region.worldIntegrity = 0.9f;  // else the state averages would stay at 0.5
    RegionsStep(world, c.phase, 1);
    const float* averages = region.departmentAverages[1];
    EXPECT_EQ(averages[department_average::kTreasury] != 0.5f, c.treasury) << c.phase;
    EXPECT_EQ(averages[department_average::kDefence] != 0.5f, c.defence) << c.phase;
    EXPECT_EQ(averages[department_average::kResearch] != 0.5f, c.research) << c.phase;
    EXPECT_EQ(averages[department_average::kLand] != 0.5f, c.land) << c.phase;
    EXPECT_EQ(averages[department_average::kState] != 0.5f, c.state) << c.phase;
    EXPECT_EQ(region.departmentAverages[0][department_average::kOperations], 0.5f) << c.phase;
  }
}

TEST(RegionsStep, AsksForAFullRefreshWhenTheLocalRegionComesUp) {
  CWorld world;
  BuildCabinetWorld(world, 30);
  RecordingGameShellPort shell;
  world.SetPort(&shell);
  world.gameState.localSlot = 26;
  world.localRegion = world.PlayerRegion(26);
  RegionsStep(world, 3, 1);
  EXPECT_TRUE(shell.CallsOf("RequestFullRefresh").empty());
  RegionsStep(world, 3, 2);
  EXPECT_EQ(shell.CallsOf("RequestFullRefresh").size(), 1u);
}

}  // namespace regions_step_test
