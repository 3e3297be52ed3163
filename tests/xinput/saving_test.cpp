// Saving with real key and pointer events on a real window (saving.sh): while the save folder
// cannot be written, the quick save (Ctrl+S) opens the save screen saying it failed, and the named
// save keeps the screen open saying so for the name typed (it used to close as if it had saved);
// once the folder can be written, Ctrl+S writes the game under that name (it used to write nothing
// in a game played in real time). Skipped where Xvfb, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace saving_test {

using namespace window_pictures;

// The save screen, 420 by 392, centred; its title strip and the line that says why a save failed.
constexpr Area kSaveScreen{302, 188, 722, 580};
constexpr Area kTitle{302, 188, 722, 240};
constexpr Area kMessage{318, 474, 706, 522};

TEST(Saving, AFailedSaveSaysSoAndTheQuickSaveWrites) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("saving.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");

  const auto game = ReadXwd(out.path() / "game.xwd");
  const auto quickFailed = ReadXwd(out.path() / "quick-failed.xwd");
  const auto named = ReadXwd(out.path() / "named.xwd");
  const auto typed = ReadXwd(out.path() / "typed.xwd");
  const auto namedFailed = ReadXwd(out.path() / "named-failed.xwd");
  ASSERT_TRUE(game && quickFailed && named && typed && namedFailed) << run.log;
  EXPECT_GT(DifferingPixels(*game, *quickFailed, kSaveScreen), kSaveScreen.Size() / 2)
      << "the failed quick save opened no save screen";
  EXPECT_GT(DifferingPixels(*game, *quickFailed, kMessage), 0) << "nothing says why";
  EXPECT_EQ(DifferingPixels(*typed, *namedFailed, kTitle), 0) << "the save screen closed as if the game were saved";
  EXPECT_GT(DifferingPixels(*typed, *namedFailed, kMessage), 0) << "the failed save said nothing of the name typed";

  const std::string log = TempFolder::Read(out.path() / "program.log");
  EXPECT_NE(log.find("saving the game as \"Harbour\" failed"), std::string::npos) << log;
  const fs::path saves = out.path() / "data" / "Vantrell Kelvane" / "Savegame";
  EXPECT_TRUE(fs::exists(saves / "Harbour.SAV")) << "the quick save wrote nothing";
}

}  // namespace saving_test
