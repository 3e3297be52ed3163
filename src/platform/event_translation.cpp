#include "platform/event_translation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/text_encoding.h"
#include "platform/virtual_keys.h"

namespace platform {
namespace {

// The second parameter of key and character messages: repeat count 1, bit 29 while Alt is held,
// bit 30 when the key was already down, bit 31 on release.
int64_t KeyParameter(bool repeat, bool released, uint16_t modifiers) {
  uint32_t value = 1;
  if (modifiers & KMOD_ALT) value |= 1u << 29;
  if (repeat || released) value |= 1u << 30;
  if (released) value |= 1u << 31;
  return static_cast<int64_t>(value);
}

struct ButtonMessages {
  uint32_t down, up, doubleClick, flag, xButton;
};

// The messages of a button as the game sees it (after any swap); none for unknown buttons.
std::optional<ButtonMessages> MessagesFor(uint8_t button, bool swap) {
  if (swap && button == SDL_BUTTON_LEFT)
    button = SDL_BUTTON_RIGHT;
  else if (swap && button == SDL_BUTTON_RIGHT)
    button = SDL_BUTTON_LEFT;
  switch (button) {
    case SDL_BUTTON_LEFT:
      return ButtonMessages{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON, 0};
    case SDL_BUTTON_RIGHT:
      return ButtonMessages{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON, 0};
    case SDL_BUTTON_MIDDLE:
      return ButtonMessages{WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON, 0};
    case SDL_BUTTON_X1:
      return ButtonMessages{WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, MK_XBUTTON1, XBUTTON1};
    case SDL_BUTTON_X2:
      return ButtonMessages{WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK, MK_XBUTTON2, XBUTTON2};
    default:
      return std::nullopt;
  }
}

}  // namespace

uint32_t EventTranslator::KeyFlags(uint16_t modifiers) const {
  uint32_t flags = buttonsHeld_;
  if (modifiers & KMOD_SHIFT) flags |= MK_SHIFT;
  if (modifiers & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

void EventTranslator::Translate(const SDL_Event& event, uint16_t modifiers, MessagePump& pump) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event.key, modifiers, pump);
      break;
    case SDL_TEXTINPUT:
      // Typed text arrives as UTF-8; the game takes one Windows-1252 byte per character.
      for (char byte : Utf8ToCp1252(event.text.text)) {
        pump.Post(WM_CHAR, static_cast<unsigned char>(byte), KeyParameter(false, false, modifiers));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateButton(event.button, modifiers, pump);
      break;
    case SDL_MOUSEWHEEL:
      TranslateWheel(event.wheel, modifiers, pump);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window, pump);
      break;
    case SDL_MOUSEMOTION:
      // The window procedure ignores it (the GUI polls the pointer each frame), but its arrival
      // wakes a main loop that rests while nothing changes.
      pump.Post(WM_MOUSEMOVE, KeyFlags(modifiers), PackPoint(event.motion.x, event.motion.y));
      break;
    case SDL_QUIT:
      pump.Post(WM_CLOSE);
      break;
    default:
      break;  // other events mean nothing to the game
  }
}

// Every key, Alt combinations and F10 included, comes as WM_KEYDOWN / WM_KEYUP so that the hot keys
// with Alt reach the game; auto-repeat repeats WM_KEYDOWN as Windows does.
void EventTranslator::TranslateKey(const SDL_KeyboardEvent& key, uint16_t modifiers, MessagePump& pump) {
  const uint32_t virtualKey = VirtualKeyFor(key.keysym.sym, key.keysym.scancode, modifiers);
  if (virtualKey == 0) return;
  const bool released = key.type == SDL_KEYUP;
  const int64_t parameter = KeyParameter(key.repeat != 0, released, modifiers);
  pump.Post(released ? WM_KEYUP : WM_KEYDOWN, virtualKey, parameter);
  if (const char control = ControlCharacterFor(virtualKey); control != 0 && !released) {
    pump.Post(WM_CHAR, static_cast<unsigned char>(control), parameter);
  }
}

void EventTranslator::TranslateButton(const SDL_MouseButtonEvent& button, uint16_t modifiers, MessagePump& pump) {
  const auto messages = MessagesFor(button.button, swapButtons_);
  if (!messages) return;
  uint32_t message = messages->up;
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    buttonsHeld_ |= messages->flag;
    // Windows makes every second click of a quick series a double click.
    message = (button.clicks >= 2 && button.clicks % 2 == 0) ? messages->doubleClick : messages->down;
  } else {
    buttonsHeld_ &= ~messages->flag;
  }
  const uint64_t first = (static_cast<uint64_t>(messages->xButton) << 16) | KeyFlags(modifiers);
  pump.Post(message, first, PackPoint(button.x, button.y));
}

// The wheel's second parameter holds the pointer in client coordinates, like the button messages
// (the window may not sit at the screen's origin).
void EventTranslator::TranslateWheel(const SDL_MouseWheelEvent& wheel, uint16_t modifiers, MessagePump& pump) {
  int notches = wheel.y;
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0) return;  // a sideways scroll
  const int delta = std::clamp(notches * WHEEL_DELTA, -32768, 32767);
  const uint64_t first = (static_cast<uint64_t>(static_cast<uint16_t>(delta)) << 16) | KeyFlags(modifiers);
  pump.Post(WM_MOUSEWHEEL, first, PackPoint(wheel.mouseX, wheel.mouseY));
}

void EventTranslator::TranslateWindowEvent(const SDL_WindowEvent& window, MessagePump& pump) {
  switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      pump.Post(WM_ACTIVATE, WA_ACTIVE);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      pump.Post(WM_ACTIVATE, WA_INACTIVE);
      break;
    case SDL_WINDOWEVENT_MOVED:
      pump.Post(WM_MOVE, 0, PackPoint(window.data1, window.data2));
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      pump.Post(WM_SIZE, 0, PackPoint(window.data1, window.data2));
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      pump.Post(WM_PAINT);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      pump.Post(WM_SYSCOMMAND, SC_MINIMIZE);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      pump.Post(WM_SYSCOMMAND, SC_RESTORE);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      pump.Post(WM_SYSCOMMAND, SC_MAXIMIZE);
      break;
    default:
      break;
  }
}

}  // namespace platform
