// A player commands an army with real pointer and key events on a real window
// (army_orders_road.sh): a band dragged over the stacks round the player's capital selects their
// units, Ctrl+1 makes them a group, a click elsewhere ends the selection and 1 pressed twice brings
// the group back and centres the map on it; the orders popup chooses Patrol, Alt and a right click
// lay out a route through a waypoint, and a right click sends the group to a hex west of it.
// Skipped where Xvfb, xdotool or xwd are missing.
#include <map>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace army_orders_road_test {

using namespace window_pictures;

// The band round the stacks of Marrin; a sea hex far from them; the grassland hex west of the
// group once the map is centred on it.
constexpr int kFromX = 545, kFromY = 190, kToX = 625, kToY = 250;
constexpr int kAwayX = 300, kAwayY = 450, kTargetX = 476, kTargetY = 242;
// A waypoint between the group and its target, and the stretch of map the route laid out crosses.
constexpr int kViaX = 470, kViaY = 330;
constexpr Area kRouteArea{400, 230, 640, 420};
constexpr Area kBand{kFromX, kFromY, kToX + 2, kToY + 2};
constexpr Area kMap{0, 32, 800, 712};
constexpr Area kOrdersPopup{302, 146, 722, 622};

TEST(ArmyOrdersRoad, ABandedGroupIsRecalledByItsKeyAndOrderedOn) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  std::vector<std::string> points;
  for (int coordinate : {kFromX, kFromY, kToX, kToY, kAwayX, kAwayY, kTargetX, kTargetY, kViaX, kViaY})
    points.push_back(std::to_string(coordinate));
  const ScriptRun run = RunUnderXvfb("army_orders_road.sh", program, out.path(), points, "1024x768x24");
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  std::map<std::string, Picture> shots;
  for (const char* name : {"game", "dragging", "cleared", "recalled", "orders", "patrol", "before-waypoint", "waypoint",
                           "before-order", "ordered"}) {
    auto picture = ReadXwd(out.path() / (std::string(name) + ".xwd"));
    ASSERT_TRUE(picture) << name << "\n" << run.log;
    shots.emplace(name, std::move(*picture));
  }
  EXPECT_GT(DifferingPixels(shots.at("game"), shots.at("dragging"), kBand), 100) << "no band box drawn";
  EXPECT_GT(DifferingPixels(shots.at("cleared"), shots.at("recalled"), kMap), 20000)
      << "the group's key pressed twice never centred the map";
  EXPECT_GT(DifferingPixels(shots.at("recalled"), shots.at("orders"), kOrdersPopup), 20000) << "no orders popup";
  EXPECT_GT(DifferingPixels(shots.at("orders"), shots.at("patrol"), kOrdersPopup), 0) << "Patrol shows unchosen";
  EXPECT_GT(DifferingPixels(shots.at("before-waypoint"), shots.at("waypoint"), kRouteArea), 100) << "no route laid out";
  EXPECT_EQ(SelectionRingPixels(shots.at("before-order"), kTargetX, kTargetY), 0);
  EXPECT_GT(SelectionRingPixels(shots.at("ordered"), kTargetX, kTargetY), 20)
      << "the right click did not reach the ordered hex";
}

}  // namespace army_orders_road_test
