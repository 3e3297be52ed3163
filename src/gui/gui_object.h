#pragma once
// The GUI object and the screen as far as the platform object and the shell use them: the state
// bits of hover, press and focus, the notices an object receives, and the owner screen's hooks.
#include <cstdint>

#include "gui/gui_types.h"

class CHap;

// Internal message codes that GUI objects receive besides window messages.
namespace gui_notice {
inline constexpr int kHoverGained = -1;
inline constexpr int kHoverLost = -2;
inline constexpr int kFocusGained = -3;
inline constexpr int kFocusLost = -4;
inline constexpr int kPressGained = -5;
inline constexpr int kPressReleased = -6;
}  // namespace gui_notice

namespace object_state {
inline constexpr uint32_t kOn = 0x1;
inline constexpr uint32_t kHidden = 0x10000;
inline constexpr uint32_t kNeedsRedraw = 0x1000000;
inline constexpr uint32_t kHasFocus = 0x2000000;
inline constexpr uint32_t kPressed = 0x4000000;
}  // namespace object_state

namespace object_flags {
inline constexpr uint32_t kOffOnRelease = 0x80;
inline constexpr uint32_t kNoClickDelay = 0x8000000;
}  // namespace object_flags

class Cobjects {
 public:
  virtual ~Cobjects() = default;
  // Window messages and the internal notices above; the result is the handler's.
  virtual int HandleMessage(int message, uint32_t first, int x, int y);
  // Marks the object for redraw.
  virtual void Invalidate();
  // Sets the state word; with notify the owner screen hears of the change.
  virtual void SetState(uint32_t newState, bool notify);

  uint16_t type = 0;
  uint32_t flags = 0;
  uint32_t state = object_state::kNeedsRedraw;
  CHap* owner = nullptr;
};

class Cobwordlist : public Cobjects {
 public:
  Cobwordlist() { type = gui_type::kWordList; }
  // Deletes the selected text of the word list.
  virtual void DeleteSelection();
};

class CHap {
 public:
  virtual ~CHap() = default;
  virtual void SpareHook21(Cobjects* object);
  virtual void OnEditCommit(Cobjects* object);
  virtual void OnSelectionChanged(Cobjects* object);
};
