/*
 * Keeps one SDL cursor built from the given pixels and swaps it when a new image arrives. The last
 * position set is held apart in an atomic, so the cursor thread can store it without touching the
 * SDL cursor. A free function reads the display's density.
 */
#include "platform/colour_cursor.h"

#include <SDL2/SDL.h>

namespace platform {

ColourCursor::~ColourCursor() {
  // SDL_FreeCursor of the current cursor puts the default one back.
  if (cursor_ != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_FreeCursor(cursor_);
}

ResultCode ColourCursor::SetCursorProperties(uint32_t hotX, uint32_t hotY, const CursorPixels& pixels) {
  if (hotX >= kCursorSide || hotY >= kCursorSide) return kResultBadArgument;
  // SDL copies the pixels into the cursor, so the surface may borrow them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(pixels.data()), kCursorSide, kCursorSide, 32, kCursorSide * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return kResultFail;
  SDL_Cursor* made = SDL_CreateColorCursor(surface, static_cast<int>(hotX), static_cast<int>(hotY));
  SDL_FreeSurface(surface);
  if (made == nullptr) return kResultFail;
  SDL_SetCursor(made);
  // The old cursor goes only after the new one is current; freeing it earlier would bring back the
  // default cursor in between.
  if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
  cursor_ = made;
  return kResultOk;
}

void ColourCursor::ShowCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

// The point is stored as one atomic value, so a reader never gets x from one call and y from
// another.
void ColourCursor::SetCursorPosition(int x, int y) { position_.store(CursorPoint{x, y}, std::memory_order_relaxed); }

CursorPoint ColourCursor::LastPosition() const { return position_.load(std::memory_order_relaxed); }

int HorizontalDotsPerInch(const MainWindow& window) {
  constexpr int kDesktopDefault = 96;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return kDesktopDefault;
  int display = window.Handle() != nullptr ? SDL_GetWindowDisplayIndex(window.Handle()) : 0;
  if (display < 0) display = 0;
  float horizontal = 0.0f;
  if (SDL_GetDisplayDPI(display, nullptr, &horizontal, nullptr) != 0 || !(horizontal > 0.0f)) return kDesktopDefault;
  // The fraction is dropped: 96.6 gives 96.
  return static_cast<int>(horizontal);
}

}  // namespace platform
