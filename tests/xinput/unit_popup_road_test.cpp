// A player commands a unit with real pointer events on a real window (unit_popup_road.sh): a click
// on the stack of Marrin opens the unit popup at the pointer, its row picks one unit (the popup
// closes, the hex shows selected) and a right click four columns west orders it there. Skipped where
// Xvfb, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace unit_popup_road_test {

using namespace window_pictures;

// Marrin, the hex of two of the player's units where the game first shows it, and the grassland
// hex four columns west.
constexpr int kUnitsX = 585, kUnitsY = 220, kTargetX = 511, kTargetY = 220;
// The popup at the pointer: 216 wide, from 4 above the pointer; three rows (all units, two units).
constexpr Area kPopup{kUnitsX + 4, kUnitsY - 4, kUnitsX + 220, kUnitsY + 76};
TEST(UnitPopupRoad, AClickedStacksUnitIsPickedAndOrdered) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  std::vector<std::string> points;
  for (int coordinate : {kUnitsX, kUnitsY, kTargetX, kTargetY}) points.push_back(std::to_string(coordinate));
  const ScriptRun run = RunUnderXvfb("unit_popup_road.sh", program, out.path(), points, "1024x768x24");
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  const auto game = ReadXwd(out.path() / "game.xwd");
  const auto popup = ReadXwd(out.path() / "popup.xwd");
  const auto picked = ReadXwd(out.path() / "picked.xwd");
  const auto ordered = ReadXwd(out.path() / "ordered.xwd");
  ASSERT_TRUE(game && popup && picked && ordered) << run.log;
  EXPECT_GT(DifferingPixels(*game, *popup, kPopup), 8000) << "no popup at the pointer";
  EXPECT_LT(DifferingPixels(*game, *picked, kPopup), 800) << "the popup stayed after the pick";
  EXPECT_GT(SelectionRingPixels(*picked, kUnitsX, kUnitsY), 20) << "the picked unit's hex shows no selection";
  EXPECT_GT(SelectionRingPixels(*ordered, kTargetX, kTargetY), 20) << "the right click did not reach the ordered hex";
  EXPECT_EQ(SelectionRingPixels(*ordered, kUnitsX, kUnitsY), 0);
}

}  // namespace unit_popup_road_test
