#include "platform/colour_cursor.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

using namespace platform;

namespace colour_cursor_test {

class ColourCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowSpec spec;
    spec.title = "cursor";
    spec.width = 64;
    spec.height = 64;
    spec.fullscreen = false;
    spec.openGl = false;
    if (!window_.Create(spec)) GTEST_SKIP() << "no video driver: " << SDL_GetError();
  }
  MainWindow window_;  // declared first: the cursor goes before the video system does
};

TEST_F(ColourCursorTest, MakesTheCursorFromTheImageAndRefusesAHotSpotOutsideIt) {
  ColourCursor cursor;
  CursorPixels pixels;
  pixels.fill(0xFF00FF00u);
  // Drivers without a display (dummy, offscreen) have no cursors at all, not even a default one.
  SDL_Cursor* const before = SDL_GetCursor();
  const ResultCode made = before != nullptr ? kResultOk : kResultFail;

  const struct {
    uint32_t x, y;
    ResultCode result;
  } cases[] = {{0, 0, made}, {15, 15, made}, {31, 31, made},
               {32, 0, kResultBadArgument}, {0, 32, kResultBadArgument}, {0xFFFFFFFF, 0, kResultBadArgument}};
  for (const auto& c : cases) EXPECT_EQ(cursor.SetCursorProperties(c.x, c.y, pixels), c.result) << c.x << "," << c.y;
  if (made == kResultOk) {
    EXPECT_NE(SDL_GetCursor(), before);  // ours is the current cursor
  }

  cursor.ShowCursor(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  cursor.ShowCursor(true);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

  cursor.SetCursorPosition(7, 9);
  EXPECT_EQ(cursor.LastPosition(), (CursorPoint{7, 9}));
  EXPECT_GT(HorizontalDotsPerInch(window_), 0);
}

}  // namespace colour_cursor_test
