// The interface follows the window's client area full screen on a 1280 x 1024 display: the clicks
// of the script hit the menu and the lobby in the middle of the client area; the game's top bar stands at the middle of
// the top edge, the map fills the rest of the client area (beside and below the 1024 x 768 the screens are laid out
// on), and the program ends with exit status 0. Skipped where Xvfb, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace window_size_test {

using namespace window_pictures;

constexpr uint32_t kTitleBarColour = 0x202C38;  // the top bar's opaque fill

int PixelsOfColour(const Picture& picture, const Area& area, uint32_t colour) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += picture.At(x, y) == colour;
  return count;
}

TEST(WindowSize, TheInterfaceFollowsAFullScreenWindow) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  const struct { int width, height; } cases[] = {{1280, 1024}};
  for (const auto& size : cases) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    TempFolder out;
    const ScriptRun run =
        RunUnderXvfb("window_size.sh", program, out.path(), {std::to_string(size.width), std::to_string(size.height)});
    ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
    const auto menu = ReadXwd(out.path() / "menu.xwd");
    const auto game = ReadXwd(out.path() / "game.xwd");
    ASSERT_TRUE(menu && game) << run.log;
    for (const Picture* picture : {&*menu, &*game}) {
      EXPECT_EQ(picture->width, uint32_t(size.width));
      EXPECT_EQ(picture->height, uint32_t(size.height));
    }
    ASSERT_TRUE(Holds(*game, {0, 0, size.width, size.height}));

    // The top bar: its fill between the Menu and Options buttons at the middle of the top edge, none
    // of it left of there, where the map shows.
    const int left = (size.width - 1024) / 2;
    const Area gap{left + 97, 6, left + 101, 26};
    EXPECT_EQ(PixelsOfColour(*game, gap, kTitleBarColour), gap.Size()) << "no top bar in the middle of the top edge";
    EXPECT_EQ(PixelsOfColour(*game, {0, 6, left - 2, 26}, kTitleBarColour), 0) << "the top bar at the left edge";

    // The map fills the client area beside and below the 1024 x 768 the screens are laid out on.
    const Area right{1030, 100, size.width - 10, 500};
    const Area below{300, 780, 900, size.height - 70};
    EXPECT_GT(DifferingPixels(*game, *menu, right), right.Size() / 2) << "no map beside the layout's width";
    EXPECT_GT(DifferingPixels(*game, *menu, below), below.Size() / 2) << "no map below the layout's height";
    EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");
  }
}

}  // namespace window_size_test
