// How a GUI object takes mouse clicks and holds the hover, pressed and keyboard-focus places.
#include "gui/platform_object.h"
#include "gui/gui_object.h"
#include "gui/screen.h"
#include "platform/tick_count.h"

namespace {

// A first click on an object is answered only after this delay when auto-repeat follows it.
constexpr uint32_t kClickDelayMs = 250;

}  // namespace

int Cobjects::OnMouseButton(int message, uint32_t wparam, int x, int y) {
  CPlatform& platform = Platform();
  CHap* screen = Owner();
  switch (message) {
    case gui_message::kLeftDown:
    case gui_message::kLeftDoubleClick: {
      platform.clickTime = platform::GetTickCount();
      const bool wasHover = platform.hoverObject == this;
      if (!wasHover) {
        platform.ReleaseHoverObject();
        if (!(flags & object_flags::kNoClickDelay)) platform.clickTime += kClickDelayMs;
      }
      // A first click on a hover-activated object only selects it for hovering.
      if (!wasHover && (flags & object_flags::kNoClickDelay) && message == gui_message::kLeftDown) {
        SetHover(message, wparam, x, y);
        break;
      }
      if (flags & object_flags::kClickable) {
        SetHover(message, wparam, x, y);
        const bool radioStaysOn =
            (flags & object_flags::kRadio) && !(flags & object_flags::kRadioCanTurnOff);
        const uint32_t newState = radioStaysOn ? (state | object_state::kOn) : (state ^ object_state::kOn);
        SetState(newState, false, 0, message, wparam, x, y, true);
      } else if (flags & object_flags::kHoverOnClick) {
        SetHover(message, wparam, x, y);
      } else if (flags & (object_flags::kRadio | object_flags::kActionOnClick)) {
        SetHover(message, wparam, x, y);
        if (screen) screen->OnObjectAction(this);
      }
      // Held from here: taking the hover again (a press on the hover object) lets go of it first,
      // which would end the hold at once.
      state |= object_state::kButtonHeld;
      if (message == gui_message::kLeftDoubleClick && screen) screen->OnObjectDoubleClick(this);
      break;
    }
    case gui_message::kLeftUp:
      if (flags & object_flags::kOffOnRelease) SetOn(0, true);
      state &= ~object_state::kButtonHeld;
      break;
    case gui_message::kRightDown:
      if (platform.hoverObject != this) platform.ReleaseHoverObject();
      if ((flags & object_flags::kRightClickable) && screen) screen->OnObjectRightClick(this);
      break;
    case gui_message::kRightDoubleClick:
    case gui_message::kMiddleDown:
    case gui_message::kMiddleDoubleClick:
      if (platform.hoverObject != this) platform.ReleaseHoverObject();
      break;
    default:
      break;
  }
  if (screen) screen->HandleMessage(state, state, action, message, wparam, x, y, this, 0);
  return 0;
}

void Cobjects::SetHover(int, uint32_t wparam, int x, int y) {
  if (flags & object_flags::kNeverHeld) return;
  CPlatform& platform = Platform();
  platform.ReleaseHoverObject();
  HandleMessage(gui_notice::kHoverGained, wparam, x, y);
  platform.hoverObject = this;
}

// Takes the pressed or focus place: the holder lets go, the object gets the state bit, redraws,
// hears the notice and then its owner's hook runs. False when the object keeps out or holds it.
bool Cobjects::TakePlace(Cobjects*& place, void (CPlatform::*release)(), uint32_t stateBit, int notice,
                         uint32_t wparam, int x, int y) {
  if ((flags & object_flags::kNeverHeld) || place == this) return false;
  (Platform().*release)();
  state |= stateBit;
  Invalidate();
  HandleMessage(notice, wparam, x, y);
  return true;
}

void Cobjects::SetPressed(int, uint32_t wparam, int x, int y) {
  CPlatform& platform = Platform();
  if (!TakePlace(platform.pressedObject, &CPlatform::ReleasePressedObject, object_state::kPressed,
                 gui_notice::kPressGained, wparam, x, y))
    return;
  if (CHap* screen = Owner()) screen->SpareHook20(this);
  platform.pressedObject = this;
}

void Cobjects::SetFocus(int, uint32_t wparam, int x, int y) {
  CPlatform& platform = Platform();
  if (!TakePlace(platform.focusObject, &CPlatform::ReleaseFocusObject, object_state::kHasFocus,
                 gui_notice::kFocusGained, wparam, x, y))
    return;
  if (CHap* screen = Owner()) screen->OnObjectFocus(this);
  platform.focusObject = this;
}

bool Cobjects::IsHover() const { return Platform().hoverObject == this; }
bool Cobjects::IsPressed() const { return Platform().pressedObject == this; }
bool Cobjects::HasFocus() const { return Platform().focusObject == this; }
