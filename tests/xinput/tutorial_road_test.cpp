// The main menu's tutorial with real pointer events on a real window: the first tutorial picked and
// started shows the game with the tutorial's popup; Continue shows the next step, which frames the
// button it waits for; that button's click moves the tutorial on; "End tutorial" returns to the menu
// and "Quit" ends the program with exit status 0. Skipped where xvfb-run, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace {

using namespace window_pictures;

constexpr Area kPopupWords{318, 321, 706, 453};  // the step's title and words in the centred popup
constexpr Area kMap{40, 100, 280, 500};          // a stretch of the map beside the popup
constexpr Area kFasterFrame{768, 4, 786, 30};    // the gold frame's left side round the "+" button
constexpr Area kTutorialList{712, 294, 972, 522};

TEST(TutorialRoad, TheFirstTutorialStartsStepsOnEndsInTheMenuAndTheProgramQuits) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("tutorial_road.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  const auto menu = ReadXwd(out.path() / "menu.xwd");
  const auto picked = ReadXwd(out.path() / "picked.xwd");
  const auto step1 = ReadXwd(out.path() / "step1.xwd");
  const auto step2 = ReadXwd(out.path() / "step2.xwd");
  const auto step3 = ReadXwd(out.path() / "step3.xwd");
  const auto menuAgain = ReadXwd(out.path() / "menu-again.xwd");
  ASSERT_TRUE(menu && picked && step1 && step2 && step3 && menuAgain) << run.log;
  EXPECT_GT(DifferingPixels(*menu, *picked, kTutorialList), 0) << "no tutorial row was picked";
  EXPECT_GT(DifferingPixels(*step1, *menu, kMap), kMap.Size() / 2) << "Start showed no map";
  EXPECT_GT(DifferingPixels(*step1, *step2, kPopupWords), 0) << "Continue did not show the next step's words";
  EXPECT_GT(DifferingPixels(*step2, *step1, kFasterFrame), 0) << "the awaited button is not framed";
  EXPECT_GT(DifferingPixels(*step2, *step3, kPopupWords), 0) << "the awaited click did not move the tutorial on";
  EXPECT_LT(DifferingPixels(*menuAgain, *menu, kMap), kMap.Size() / 100) << "End tutorial did not return to the menu";
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n") << TempFolder::Read(out.path() / "program.log");
}

}  // namespace
