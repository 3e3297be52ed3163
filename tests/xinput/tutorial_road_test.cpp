// The main menu's tutorials with real pointer events on a real window: the first tutorial picked and
// started shows the game with the tutorial's popup; Continue shows the next step, which frames the
// button it waits for closely (the "+" at the top, then in the second tutorial Trade at the bottom);
// that button's click moves the tutorial on and its popup shows the next step's words; "End
// tutorial" returns to the menu and "Quit" ends the program with exit status 0. Skipped where
// Xvfb, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace tutorial_road_test {

using namespace window_pictures;

constexpr Area kPopupWords{318, 321, 706, 453};  // the step's title and words in the centred popup
constexpr Area kMap{40, 100, 280, 500};          // a stretch of the map beside the popup
constexpr Area kTutorialList{712, 294, 972, 522};

// The gold of the tutorial's frame.
int GoldPixels(const Picture& picture, const Area& area) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t pixel = picture.At(x, y);
      const int red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
      count += red > 200 && green > 150 && blue < 120 && red - blue > 110;
    }
  }
  return count;
}

// A button the tutorial frames: the frame's left side lies within a few pixels of the button, and no
// gold stands further out to its left.
struct FramedButton {
  int left, top, bottom;  // the button's left edge and its height
  Area Close() const { return {left - 6, top + 4, left - 1, bottom - 4}; }
  Area Far() const { return {left - 26, top + 4, left - 10, bottom - 4}; }
};
constexpr FramedButton kFaster{788, 3, 29};    // "+" in the top bar
constexpr FramedButton kTrade{348, 724, 752};  // Trade at the bottom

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
  const auto chapter2 = ReadXwd(out.path() / "chapter2.xwd");
  const auto tradeFramed = ReadXwd(out.path() / "trade-framed.xwd");
  const auto tradeClicked = ReadXwd(out.path() / "trade-clicked.xwd");
  ASSERT_TRUE(menu && picked && step1 && step2 && step3 && menuAgain && chapter2 && tradeFramed && tradeClicked)
      << run.log;
  EXPECT_GT(DifferingPixels(*menu, *picked, kTutorialList), 0) << "no tutorial row was picked";
  EXPECT_GT(DifferingPixels(*step1, *menu, kMap), kMap.Size() / 2) << "Start showed no map";
  EXPECT_GT(DifferingPixels(*step1, *step2, kPopupWords), 0) << "Continue did not show the next step's words";
  EXPECT_GT(GoldPixels(*step2, kFaster.Close()), 20) << "the awaited button is not framed closely";
  EXPECT_EQ(GoldPixels(*step2, kFaster.Far()), 0) << "the frame stands off the awaited button";
  EXPECT_GT(DifferingPixels(*step2, *step3, kPopupWords), 0) << "the awaited click did not move the tutorial on";
  EXPECT_LT(DifferingPixels(*menuAgain, *menu, kMap), kMap.Size() / 100) << "End tutorial did not return to the menu";
  EXPECT_GT(DifferingPixels(*chapter2, *tradeFramed, kPopupWords), 0) << "Continue did not show the Trade step";
  EXPECT_GT(GoldPixels(*tradeFramed, kTrade.Close()), 20) << "Trade is not framed closely";
  EXPECT_EQ(GoldPixels(*tradeFramed, kTrade.Far()), 0) << "the frame stands off Trade";
  EXPECT_GT(DifferingPixels(*tradeFramed, *tradeClicked, kPopupWords), 0)
      << "the click on Trade did not move the tutorial on";
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n") << TempFolder::Read(out.path() / "program.log");
}

}  // namespace tutorial_road_test
