#pragma once
// The one SDL2 window of the program and the translation of its events into window messages with
// the game's message codes and virtual-key codes (WM_CHAR is made for Backspace, Tab, Enter and
// Escape, for which SDL has no text event). The pointer is polled, not queued.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/message_pump.h"

struct SDL_Window;

namespace platform {

class EventTranslator;

struct WindowSpec {
  std::string title;
  std::string className;  // the X11 window class
  int width = 0;          // 0 = the desktop size
  int height = 0;
  bool fullscreen = true;
  bool openGl = true;  // create the window for an OpenGL context
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class MainWindow : public InputSource {
 public:
  MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() override;
  // Opens the window; false when the video system or the window cannot be created.
  bool Create(const WindowSpec& spec);
  void Destroy();
  bool IsOpen() const { return window_ != nullptr; }
  SDL_Window* Handle() const { return window_; }

  void PollInput(MessagePump& pump) override;
  // Where the window system can be waited on (X11, Wayland), the pump sleeps in it.
  bool CanWaitForInput() const override;
  void WaitForInput(uint32_t timeoutMs) override;
  void Wake() override;

  // Pointer and keys, polled.
  void GetPointer(int& x, int& y) const;   // client coordinates
  uint32_t MouseKeyState() const;          // 1 primary, 2 secondary, 4 Shift, 8 Ctrl, 16 middle
  // A key as of the messages taken from the pump this window posts to (MessagePump::KeyHeld); the
  // mouse buttons as they are now.
  bool IsKeyDown(uint32_t virtualKey) const;

  Rect WindowRect() const;  // on the screen
  Rect ClientRect() const;  // (0, 0, width, height)
  static void DesktopSize(int& width, int& height);
  // The refresh rate of the display the window is on; 0 when the system does not say.
  int RefreshRateHz() const;
  // Full screen at the desktop's size, or back to a window.
  void SetFullscreen(bool on);
  // Windowed: client size and position on the screen, with or without a frame.
  void Place(int x, int y, int width, int height, bool framed);

  void ShowSystemCursor(bool show);
  void CaptureMouse(bool capture);
  // Confines the pointer to a rectangle in screen coordinates while the window has the pointer;
  // null releases the clip.
  void ClipCursor(const Rect* rect);
  // Puts the pointer at a point of the client area (a drag that holds the pointer in place).
  void WarpPointer(int x, int y);

 private:
  SDL_Window* window_ = nullptr;
  bool swapButtons_ = false;
  bool videoStarted_ = false;
  bool waitable_ = false;
  uint32_t wakeEvent_ = 0;  // an event of the program's own that only ends a wait
  std::unique_ptr<EventTranslator> translator_;
  MessagePump* pump_ = nullptr;  // where the input goes, once polled
};

}  // namespace platform
