// The reserve and the orders open from the game's frame and close again, with real pointer events on
// a real window (army_popups.sh): the reserve shows its list (no unit waits in the sample's reserve)
// over the map, and its Close gives the map back as it was; a click on a stack opens the unit popup
// and a double click (Ctrl held) on its unit's row the unit's detail popup. Skipped where Xvfb,
// xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace army_popups_test {

using namespace window_pictures;

// The two popups, centred on the 1024 by 768 interface.
constexpr Area kReservePopup{302, 119, 722, 649};
constexpr Area kOrdersPopup{302, 146, 722, 622};
// The unit popup of Marrin's stack at the pointer (585, 220), three rows; the unit's detail popup
// (340 by 236) at the pointer on its first unit's row (645, 254).
constexpr Area kStackPopup{589, 216, 805, 296};
constexpr Area kDetailPopup{650, 300, 980, 480};

TEST(ArmyPopups, ReserveAndOrdersOpenFromTheGameAndClose) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("army_popups.sh", program, out.path(), {}, "1024x768x24");
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");

  const auto game = ReadXwd(out.path() / "game.xwd");
  const auto reserve = ReadXwd(out.path() / "reserve.xwd");
  const auto closed = ReadXwd(out.path() / "reserve-closed.xwd");
  const auto orders = ReadXwd(out.path() / "orders.xwd");
  ASSERT_TRUE(game && reserve && closed && orders) << run.log;
  ASSERT_TRUE(Holds(*game, kReservePopup) && Holds(*game, kOrdersPopup));
  EXPECT_GT(DifferingPixels(*game, *reserve, kReservePopup), 20000) << "the reserve did not cover the map";
  EXPECT_EQ(DifferingPixels(*game, *closed, kReservePopup), 0) << "the reserve left something behind";
  EXPECT_GT(DifferingPixels(*game, *orders, kOrdersPopup), 20000) << "the orders did not cover the map";
  EXPECT_GT(DifferingPixels(*reserve, *orders, kReservePopup), 0) << "the orders look like the reserve";

  const auto stack = ReadXwd(out.path() / "stack.xwd");
  const auto detail = ReadXwd(out.path() / "detail.xwd");
  ASSERT_TRUE(stack && detail) << run.log;
  ASSERT_TRUE(Holds(*stack, kStackPopup) && Holds(*stack, kDetailPopup));
  EXPECT_GT(DifferingPixels(*game, *stack, kStackPopup), 8000) << "no unit popup at the pointer";
  EXPECT_GT(DifferingPixels(*stack, *detail, kDetailPopup), 40000) << "no detail popup at the pointer";
}

}  // namespace army_popups_test
