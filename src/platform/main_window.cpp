#include "platform/main_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/event_translation.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

// Whether the physical buttons swap (a left-handed set-up), read once. On Linux the input driver
// already swaps them for left-handed users, so SDL reports logical buttons and nothing is swapped
// here; VT_SWAP_MOUSE_BUTTONS=1 swaps them for a set-up where the system does not.
bool ButtonsSwapped() {
  static const bool swapped = [] {
    const char* setting = std::getenv("VT_SWAP_MOUSE_BUTTONS");
    return setting != nullptr && std::string_view(setting) == "1";
  }();
  return swapped;
}

}  // namespace

MainWindow::MainWindow()
    : swapButtons_(ButtonsSwapped()), translator_(std::make_unique<EventTranslator>(swapButtons_)) {}

MainWindow::~MainWindow() { Destroy(); }

bool MainWindow::Create(const WindowSpec& spec) {
  Destroy();
  // The class is read when the video system starts, so it goes first. Some SDL versions read the
  // environment variable rather than the hint; a class the user set there is kept. (Start-up runs
  // this before other threads exist, so changing the environment is safe.)
  if (!spec.className.empty()) {
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", spec.className.c_str());
    setenv("SDL_VIDEO_X11_WMCLASS", spec.className.c_str(), 0);
  }
  // A click that activates the window also reaches the game, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoStarted_ = true;

  int width = spec.width, height = spec.height;
  if (width <= 0 || height <= 0) DesktopSize(width, height);
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (spec.openGl) flags |= SDL_WINDOW_OPENGL;
  if (spec.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int position = spec.fullscreen ? 0 : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const std::string title = Cp1252ToUtf8(spec.title);
  window_ = SDL_CreateWindow(title.c_str(), position, position, std::max(width, 1), std::max(height, 1), flags);
  if (window_ == nullptr) {
    Destroy();
    return false;
  }
  SDL_StartTextInput();
  const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  wakeEvent_ = SDL_RegisterEvents(1);
  waitable_ = (driver == "x11" || driver == "wayland") && wakeEvent_ != static_cast<uint32_t>(-1);
  return true;
}

void MainWindow::SetFullscreen(bool on) {
  if (window_ != nullptr) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void MainWindow::Place(int x, int y, int width, int height, bool framed) {
  if (window_ == nullptr) return;
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowBordered(window_, framed ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
  SDL_SetWindowPosition(window_, x, y);
}

void MainWindow::Destroy() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted_ = false;
}

void MainWindow::PollInput(MessagePump& pump) {
  if (window_ == nullptr) return;
  pump_ = &pump;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // A key event carries the modifiers of its own moment; SDL's state is already that of the last
    // event read.
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    const uint16_t modifiers = key ? event.key.keysym.mod : static_cast<uint16_t>(SDL_GetModState());
    translator_->Translate(event, modifiers, pump);
  }
}

bool MainWindow::CanWaitForInput() const { return window_ != nullptr && waitable_; }

// With no event to fill in, the wait leaves the event that ended it for PollInput.
void MainWindow::WaitForInput(uint32_t timeoutMs) { SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs)); }

// Any thread: SDL takes pushed events from every thread and ends a wait under way.
void MainWindow::Wake() {
  SDL_Event event{};
  event.type = wakeEvent_;
  SDL_PushEvent(&event);
}

void MainWindow::GetPointer(int& x, int& y) const {
  x = y = 0;
  if (window_ == nullptr) return;
  if (SDL_GetMouseFocus() == window_) {
    SDL_GetMouseState(&x, &y);
    return;
  }
  // Outside the window (edge scrolling looks there too): the screen position less the origin.
  int windowX = 0, windowY = 0;
  SDL_GetGlobalMouseState(&x, &y);
  SDL_GetWindowPosition(window_, &windowX, &windowY);
  x -= windowX;
  y -= windowY;
}

uint32_t MainWindow::MouseKeyState() const {
  const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  bool primary = (buttons & SDL_BUTTON_LMASK) != 0;
  bool secondary = (buttons & SDL_BUTTON_RMASK) != 0;
  if (swapButtons_) std::swap(primary, secondary);
  const SDL_Keymod modifiers = SDL_GetModState();
  uint32_t state = 0;
  if (primary) state |= 1;
  if (secondary) state |= 2;
  if (modifiers & KMOD_SHIFT) state |= 4;
  if (modifiers & KMOD_CTRL) state |= 8;
  if (buttons & SDL_BUTTON_MMASK) state |= 16;
  return state;
}

bool MainWindow::IsKeyDown(uint32_t virtualKey) const {
  switch (virtualKey) {
    case VK_LBUTTON: return (MouseKeyState() & 1) != 0;
    case VK_RBUTTON: return (MouseKeyState() & 2) != 0;
    case VK_MBUTTON: return (MouseKeyState() & 16) != 0;
    case VK_XBUTTON1: return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_X1MASK) != 0;
    case VK_XBUTTON2: return (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_X2MASK) != 0;
    default: break;
  }
  // The keys as the messages handled so far left them, not as the keyboard stands now.
  return pump_ != nullptr && pump_->KeyHeld(virtualKey);
}

Rect MainWindow::WindowRect() const {
  if (window_ == nullptr) return {};
  int x = 0, y = 0, width = 0, height = 0;
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  return Rect{x - left, y - top, x + width + right, y + height + bottom};
}

Rect MainWindow::ClientRect() const {
  if (window_ == nullptr) return {};
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return Rect{0, 0, width, height};
}

void MainWindow::DesktopSize(int& width, int& height) {
  width = height = 0;
  const bool startedHere = SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_DisplayMode mode{};
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  }
  if (startedHere) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int MainWindow::RefreshRateHz() const {
  SDL_DisplayMode mode{};
  if (window_ == nullptr || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void MainWindow::ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void MainWindow::CaptureMouse(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

void MainWindow::ClipCursor(const Rect* rect) {
  if (window_ == nullptr) return;
  if (rect == nullptr) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  const SDL_Rect area{rect->left - x, rect->top - y, std::max(rect->right - rect->left, 0),
                      std::max(rect->bottom - rect->top, 0)};
  SDL_SetWindowMouseRect(window_, &area);
}

void MainWindow::WarpPointer(int x, int y) {
  if (window_ != nullptr) SDL_WarpMouseInWindow(window_, x, y);
}

}  // namespace platform
