// The slide bar's input: the wheel, the arrow keys, Backspace as undo and dragging the thumb.
#include <algorithm>
#include <cmath>

#include "gui/platform_object.h"
#include "gui/key_modifiers.h"
#include "gui/ob_slide_bar.h"
#include "gui/screen.h"
#include "platform/window_messages.h"

namespace {

constexpr float kUnit = 0.0001f;  // one step unit of the position

}  // namespace

// Moves by steps of the step size: 10000 / numstops with stops, else 100 (10 while Alt is held).
// The direction runs toward 1 for positive steps, reversed once for each of flags 0x100 and 0x200.
void Cobslidebar::MoveBy(float steps, bool snap) {
  // In units of 0.0001: 5 stops give 2000, a step of 0.2; without stops a step is 0.01, or 0.001
  // with Alt.
  float size = numStops != 0.0f ? 10000.0f / numStops : (IsKeyHeld(VK_MENU) ? 10.0f : 100.0f);
  if (flags & slide_bar_flags::kReversed) size = -size;
  // Position 0 is the top of a vertical bar, so the Up key's positive step has to lower the
  // position unless the bar is reversed.
  if (flags & slide_bar_flags::kVertical) size = -size;
  float wanted = std::clamp(position + steps * size * kUnit, 0.0f, 1.0f);
  if (snap) wanted = Snapped(wanted);
  if (wanted != position) Changed(wanted);
}

float Cobslidebar::Snapped(float value) const {
  if (numStops == 0.0f || value <= 0.0f) return value;
  // With 4 stops, 0.3 becomes 1.2, rounds to 1 and lands on 0.25.
  return std::clamp(std::round(value * numStops) / numStops, 0.0f, 1.0f);
}

void Cobslidebar::Changed(float value) {
  // Stored before the owner is called, so its handler can read the new position. previousPosition
  // is left alone, so undo goes back past a whole drag and not just its last move.
  position = value;
  if (Owner()) Owner()->OnSelectionChanged(this);
  Invalidate();
}

// The track starts a third of the bar's thickness in from each end; the thumb's middle follows the
// pointer. A bar too short for a track has no position under the pointer.
bool Cobslidebar::PositionAt(int x, int y, float& out) const {
  const ObRect screen = GetScreenRect();
  const bool vertical = (flags & slide_bar_flags::kVertical) != 0;
  const int thickness = vertical ? screen[2] - screen[0] : screen[3] - screen[1];
  const int margin = static_cast<int>(std::lround(static_cast<float>(thickness) / 3.0f));
  const int start = (vertical ? screen[1] : screen[0]) + margin;
  const int length = (vertical ? screen[3] : screen[2]) - margin - start;
  // Also keeps the division below from meeting a zero length.
  if (length <= 0) return false;
  // A bar 24 thick and 200 long has a margin of 8 and a track of 184; a pointer 100 in gives 100 -
  // 8 + 2 = 94, or about 0.51.
  const float along = static_cast<float>((vertical ? y : x) - start) + static_cast<float>(thickness) / 12.0f;
  out = std::clamp(along, 0.0f, static_cast<float>(length)) / static_cast<float>(length);
  if (flags & slide_bar_flags::kReversed) out = 1.0f - out;
  return true;
}

int Cobslidebar::HandleMessage(int message, uint32_t wparam, int x, int y) {
  if (flags & slide_bar_flags::kReadOnly) return 0;
  CHap* screen = Owner();
  switch (message) {
    case gui_notice::kHoverLost:
      Platform().ClipCursorToWindow(nullptr, false, false);
      Platform().SetArrowCursor();
      // A drag must not outlive the hover: with the flag left set, later moves would go on
      // changing the position.
      state &= ~object_state::kButtonHeld;
      if (screen) screen->OnObjectLeave(this);
      return 0;
    case gui_notice::kHoverGained:
      if (screen) screen->OnObjectEnter(this);
      // Sets the point Backspace returns to after wheel, key or drag changes made during this
      // hover.
      previousPosition = position;
      return 0;
    case gui_message::kWheel: {
      // The high word is signed. A notch of 120 is 1.2 steps, or 0.012 without stops or Alt, and
      // ten times that with Shift.
      const auto delta = static_cast<int16_t>(wparam >> 16);
      MoveBy(static_cast<float>(delta) * ((wparam & MK_SHIFT) ? 0.1f : 0.01f), false);
      return 0;
    }
    case gui_message::kKeyDown: {
      int step = 0;
      if (wparam == VK_LEFT || wparam == VK_DOWN) step = -1;
      if (wparam == VK_UP || wparam == VK_RIGHT) step = 1;
      if (step != 0) MoveBy(static_cast<float>(IsKeyHeld(VK_SHIFT) ? step * 10 : step), true);
      return 0;
    }
    case gui_message::kChar:
      // Ignored during a drag, where the next move would overwrite the restored position.
      if (wparam == VK_BACK && !(state & object_state::kButtonHeld)) {
        Toggle();
        Platform().ReleaseHoverObject();
      }
      return 1;
    case gui_message::kMouseMove: {
      float wanted = 0;
      if ((state & object_state::kButtonHeld) && PositionAt(x, y, wanted)) {
        wanted = Snapped(wanted);
        if (wanted != position) Changed(wanted);
      }
      return 0;
    }
    default:
      return 1;
  }
}

int Cobslidebar::OnMouseButton(int message, uint32_t wparam, int x, int y) {
  if (flags & slide_bar_flags::kReadOnly) return 0;
  CPlatform& platform = Platform();
  CHap* screen = Owner();
  switch (message) {
    case gui_message::kLeftDown: {
      SetHover(message, wparam, x, y);
      // Must be set before the move message sent below, which does nothing without it; that
      // message brings the thumb to the pointer at once.
      state |= object_state::kButtonHeld;
      if (screen) screen->OnObjectAction(this);
      HandleMessage(gui_message::kMouseMove, wparam, x, y);
      const ObRect bar = GetScreenRect();
      const platform::Rect clip{bar[0], bar[1], bar[2], bar[3]};
      platform.ClipCursorToWindow(&clip, true, false);
      break;
    }
    case gui_message::kLeftUp:
      state &= ~object_state::kButtonHeld;
      platform.ClipCursorToWindow(nullptr, false, false);
      break;
    case gui_message::kLeftDoubleClick:
      // A double-click position of zero or less gives the middle of the bar.
      position = doubleClickPosition > 0.0f ? std::min(doubleClickPosition, 1.0f) : 0.5f;
      if (screen) {
        screen->OnObjectDoubleClick(this);
        screen->OnSelectionChanged(this);
      }
      Invalidate();
      break;
    case gui_message::kRightDown:
    case gui_message::kRightDoubleClick:
    case gui_message::kMiddleDown:
    case gui_message::kMiddleDoubleClick:
      platform.ReleaseHoverObject();
      break;
    default:
      break;
  }
  // The screen gets the button message after the bar's own handling, even one the switch passes
  // over; a read-only bar has returned before this.
  if (screen) screen->HandleMessage(state, state, action, message, wparam, x, y, this, 0);
  return 0;
}
