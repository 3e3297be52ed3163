// The department screens with real pointer events on a real window: a new game opens on the map;
// each department tab shows its own screen down the left of the map, the trade department's tabs
// switch its pages, the game menu's "Saved games" opens the game-file popup, the tab of the
// department showing closes it again, and the program ends with exit status 0. Skipped where Xvfb,
// xdotool or xwd are missing.
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace department_screens_test {

using namespace window_pictures;

constexpr Area kTitle{8, 40, 352, 72};     // the department's title
constexpr Area kPage{8, 116, 352, 700};    // the page under the department's tabs
constexpr Area kFile{302, 188, 722, 580};  // the game-file popup, centred

TEST(DepartmentScreens, EachTabShowsItsDepartmentAndTheGameMenuOpensTheGameFile) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("department_screens.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  const char* const kDepartments[] = {"land", "research", "trade", "operations", "defence", "state"};
  std::vector<std::optional<Picture>> shown;
  for (const char* name : kDepartments) shown.push_back(ReadXwd(out.path() / (std::string(name) + ".xwd")));
  const auto game = ReadXwd(out.path() / "game.xwd");
  const auto spending = ReadXwd(out.path() / "trade-spending.xwd");
  const auto loans = ReadXwd(out.path() / "trade-loans.xwd");
  const auto file = ReadXwd(out.path() / "gamefile.xwd");
  const auto closed = ReadXwd(out.path() / "closed.xwd");
  ASSERT_TRUE(game && spending && loans && file && closed) << run.log;
  for (const auto& picture : shown) ASSERT_TRUE(picture) << run.log;

  // Every department has a title of its own over the map the game opened on.
  EXPECT_GT(DifferingPixels(*game, *shown[0], kPage), kPage.Size() / 2) << "Land showed no screen";
  for (size_t i = 0; i + 1 < shown.size(); ++i)
    EXPECT_GT(DifferingPixels(*shown[i], *shown[i + 1], kTitle), 50)
        << kDepartments[i] << " and " << kDepartments[i + 1];
  EXPECT_LT(DifferingPixels(*game, *closed, kPage), kPage.Size() / 100) << "the state department stayed open";
  EXPECT_GT(DifferingPixels(*shown[2], *spending, kPage), 500) << "Spending showed the taxes still";
  EXPECT_GT(DifferingPixels(*spending, *loans, kPage), 500) << "Loans showed the spending still";
  EXPECT_GT(DifferingPixels(*shown.back(), *file, kFile), kFile.Size() / 4) << "no game-file popup";
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n") << TempFolder::Read(out.path() / "program.log");
}

}  // namespace department_screens_test
