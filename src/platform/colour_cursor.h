#pragma once
// The device cursor on SDL: a colour cursor made from the 32 by 32 ARGB image. SDL draws the pointer
// and moves it with the mouse itself, so a position set here is only recorded; the cursor thread
// that feeds it exists for displays whose cursor lags, and costs nothing more here than its polling.
// The Windows-cursor call that hides the system pointer has no counterpart: on SDL the colour
// cursor is the system pointer.
// Release the object before the video system stops: SDL frees every cursor it made when it quits.
#include <atomic>

#include "platform/cursor_device.h"
#include "platform/main_window.h"

struct SDL_Cursor;

namespace platform {

class ColourCursor final : public CursorDevice {
 public:
  ColourCursor() = default;
  ColourCursor(const ColourCursor&) = delete;
  ColourCursor& operator=(const ColourCursor&) = delete;
  ~ColourCursor() override;

  // kResultBadArgument for a hot spot outside the image, kResultFail when SDL cannot make the cursor
  // (the previous image stays).
  ResultCode SetCursorProperties(uint32_t hotX, uint32_t hotY, const CursorPixels& pixels) override;
  void ShowCursor(bool show) override;
  void SetCursorPosition(int x, int y) override;

  CursorPoint LastPosition() const;

 private:
  SDL_Cursor* cursor_ = nullptr;
  std::atomic<CursorPoint> position_{CursorPoint{}};
};

// The horizontal dots per inch of the display that shows the window (the first display without a
// window); 96, the desktop default, when the video system cannot tell.
int HorizontalDotsPerInch(const MainWindow& window);

}  // namespace platform
