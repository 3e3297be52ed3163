/*
 * Opens a real window through SDL, feeds its events into a MessagePump and checks sizes, key state
 * and closing. Both tests skip themselves where no video driver is available.
 */
#include "platform/main_window.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/window_messages.h"

using namespace platform;

namespace main_window_test {

// Only what the dummy video driver supports: a window without OpenGL and its events.
TEST(MainWindowTest, OpensAWindowAndPumpsItsEvents) {
  MainWindow window;
  WindowSpec spec;
  spec.title = "Vantrell Kelvane";
  spec.className = "VTClass";
  spec.width = 640;
  spec.height = 480;
  spec.fullscreen = false;
  spec.openGl = false;
  if (!window.Create(spec)) GTEST_SKIP() << "no video driver: " << SDL_GetError();
  ASSERT_TRUE(window.IsOpen());
  EXPECT_NE(window.Handle(), nullptr);

  const Rect client = window.ClientRect();
  EXPECT_EQ(client.right - client.left, 640);
  EXPECT_EQ(client.bottom - client.top, 480);
  const Rect outer = window.WindowRect();
  // The outer rectangle may add borders to the client area, so only a lower bound holds.
  EXPECT_GE(outer.right - outer.left, 640);

  // Events SDL queues reach the pump as messages once the pump polls the window.
  MessagePump pump;
  pump.SetInputSource(&window);
  WindowMessage message;
  // Drains whatever opening the window queued, so that a close seen later comes from the quit
  // event pushed below.
  while (pump.Peek(&message, true)) {
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  bool closed = false;
  while (pump.Peek(&message, true)) closed = closed || message.message == WM_CLOSE;
  EXPECT_TRUE(closed);

  EXPECT_EQ(window.MouseKeyState() & (1 | 2 | 16), 0u);
  EXPECT_FALSE(window.IsKeyDown(VK_ESCAPE));
  EXPECT_FALSE(window.IsKeyDown(VK_LBUTTON));
  const Rect clip{outer.left, outer.top, outer.left + 100, outer.top + 100};
  window.ClipCursor(&clip);
  window.ClipCursor(nullptr);

  // The pump holds a pointer to the window, so it is detached before the window is destroyed.
  pump.SetInputSource(nullptr);
  window.Destroy();
  EXPECT_FALSE(window.IsOpen());
}

TEST(MainWindowTest, DesktopSizeIsKnownWithoutAWindow) {
  // Starting at -1 makes untouched outputs fail: they neither match the 0 by 0 that means no
  // driver nor pass the checks for a positive size.
  int width = -1, height = -1;
  MainWindow::DesktopSize(width, height);
  if (width == 0 && height == 0) GTEST_SKIP() << "no video driver";
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
}

}  // namespace main_window_test
