#pragma once
// What a display device offers for its own pointer image: a 32 by 32 colour image with a hot spot,
// shown or hidden, and moved to a position. The graphics layer drives it from the window thread
// (image, visibility) and from the cursor thread (position only).
#include <array>
#include <cstdint>
#include <functional>

#include "platform/result_codes.h"

inline constexpr uint32_t kCursorSide = 32;

// Rows top first, one ARGB word per pixel (A in the high byte).
using CursorPixels = std::array<uint32_t, kCursorSide * kCursorSide>;

struct CursorPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const CursorPoint&, const CursorPoint&) = default;
};

class CursorDevice {
 public:
  virtual ~CursorDevice() = default;
  // Replaces the cursor image. A hot spot outside the image is a bad argument.
  virtual ResultCode SetCursorProperties(uint32_t hotX, uint32_t hotY, const CursorPixels& pixels) = 0;
  virtual void ShowCursor(bool show) = 0;
  // Called from the cursor thread; must be safe against the other two running on the window thread.
  virtual void SetCursorPosition(int x, int y) = 0;
};

// Where the pointer is now; called from the cursor thread.
using PointerSource = std::function<CursorPoint()>;
