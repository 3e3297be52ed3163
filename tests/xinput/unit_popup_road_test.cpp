// A player commands a unit with real pointer events and keys on a real window (unit_popup_road.sh):
// a click on the stack of Marrin opens the unit popup at the pointer, its row picks one unit, the
// unit is ordered two columns west, and picked again while the clock runs its route shows on the
// map between the two hexes in the route's green. Skipped where Xvfb, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace unit_popup_road_test {

using namespace window_pictures;

// Marrin, the hex of two of the player's units where the game first shows it, and the grassland
// hex two columns west (as on the player's road).
constexpr int kUnitsX = 585, kUnitsY = 220, kTargetX = 548, kTargetY = 220;
// The popup at the pointer: 216 wide, from 4 above the pointer; three rows (all units, two units).
constexpr Area kPopup{kUnitsX + 4, kUnitsY - 4, kUnitsX + 220, kUnitsY + 76};
// The map between the two hexes, where the route runs.
constexpr Area kRoute{kTargetX - 12, kUnitsY - 14, kUnitsX + 12, kUnitsY + 14};

// Pixels of the route's green: green high, red and blue low.
int RouteGreen(const Picture& picture, const Area& area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t p = picture.At(x, y);
      count += (p >> 8 & 0xFF) > 140 && (p >> 16 & 0xFF) < 90 && (p & 0xFF) < 90;
    }
  return count;
}

TEST(UnitPopupRoad, AClickedStacksUnitIsPickedOrderedAndShowsItsRoute) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  std::vector<std::string> points;
  for (int coordinate : {kUnitsX, kUnitsY, kTargetX, kTargetY}) points.push_back(std::to_string(coordinate));
  const ScriptRun run = RunUnderXvfb("unit_popup_road.sh", program, out.path(), points, "1024x768x24");
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");

  const auto game = ReadXwd(out.path() / "game.xwd");
  const auto popup = ReadXwd(out.path() / "popup.xwd");
  const auto picked = ReadXwd(out.path() / "picked.xwd");
  const auto route = ReadXwd(out.path() / "route.xwd");
  ASSERT_TRUE(game && popup && picked && route) << run.log;
  EXPECT_GT(DifferingPixels(*game, *popup, kPopup), 8000) << "no popup at the pointer";
  EXPECT_LT(DifferingPixels(*game, *picked, kPopup), 800) << "the popup stayed after the pick";
  EXPECT_EQ(RouteGreen(*game, kRoute), 0) << "route green before any order";
  EXPECT_GT(RouteGreen(*route, kRoute), 30) << "no route between the unit and the ordered hex";
}

}  // namespace unit_popup_road_test
