/*
 * Turns an SDL key press into a Windows virtual-key code by trying three lookups in turn: the
 * keypad, the key's symbol, then its place on the keyboard. Each lookup returns 0 for "not mine",
 * which no real code uses, and that 0 sends the search on to the next. The lookups keep no state,
 * so the result depends on the arguments alone. A separate function maps a few finished codes to
 * control characters.
 */
#include "platform/virtual_keys.h"

#include "platform/window_messages.h"

namespace platform {
namespace {

// Num Lock matters only for the digits and the period; the operators and Enter give the same code
// either way. A keypad key without a case here, such as the keypad's equals sign, gives 0.
uint32_t KeypadKey(SDL_Keycode key, bool numLock) {
  switch (key) {
    case SDLK_KP_0: return numLock ? VK_NUMPAD0 + 0 : VK_INSERT;
    case SDLK_KP_1: return numLock ? VK_NUMPAD0 + 1 : VK_END;
    case SDLK_KP_2: return numLock ? VK_NUMPAD0 + 2 : VK_DOWN;
    case SDLK_KP_3: return numLock ? VK_NUMPAD0 + 3 : VK_NEXT;
    case SDLK_KP_4: return numLock ? VK_NUMPAD0 + 4 : VK_LEFT;
    // With Num Lock off the middle key has no arrow or paging role, and Windows reports it as
    // Clear.
    case SDLK_KP_5: return numLock ? VK_NUMPAD0 + 5 : VK_CLEAR;
    case SDLK_KP_6: return numLock ? VK_NUMPAD0 + 6 : VK_RIGHT;
    case SDLK_KP_7: return numLock ? VK_NUMPAD0 + 7 : VK_HOME;
    case SDLK_KP_8: return numLock ? VK_NUMPAD0 + 8 : VK_UP;
    case SDLK_KP_9: return numLock ? VK_NUMPAD0 + 9 : VK_PRIOR;
    case SDLK_KP_PERIOD: return numLock ? VK_DECIMAL : VK_DELETE;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_ENTER: return VK_RETURN;
    default: return 0;
  }
}

uint32_t SymbolKey(SDL_Keycode key) {
  // Virtual-key codes for letters are the capitals' ASCII values while SDL's keycodes are the
  // small letters, so SDLK_c gives 'A' + 2 = 0x43.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<uint32_t>(key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<uint32_t>(key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<uint32_t>(key - SDLK_F1);
  // SDL numbers F13 to F24 apart from F1 to F12, so they need their own range; F13 gives 0x70 + 12
  // = 0x7C and F24 gives 0x87.
  if (key >= SDLK_F13 && key <= SDLK_F24) return VK_F1 + 12 + static_cast<uint32_t>(key - SDLK_F13);
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_CLEAR: return VK_CLEAR;
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_SEMICOLON: return VK_OEM_1;
    // The plus symbol shares the code of the equals key, so a layout with its own plus key gives
    // VK_OEM_PLUS too.
    case SDLK_EQUALS: case SDLK_PLUS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    case SDLK_LESS: return VK_OEM_102;
    default: return 0;
  }
}

// The code of the key at this position on a US keyboard.
uint32_t PositionKey(SDL_Scancode position) {
  if (position >= SDL_SCANCODE_A && position <= SDL_SCANCODE_Z) return 'A' + (position - SDL_SCANCODE_A);
  // SDL's position codes put 0 after 9, not before 1, so the range starts at '1' and 0 has its own
  // case below.
  if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_9) return '1' + (position - SDL_SCANCODE_1);
  switch (position) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    default: return 0;
  }
}

}  // namespace

uint32_t VirtualKeyFor(SDL_Keycode key, SDL_Scancode position, uint16_t modifiers) {
  // The keypad comes first because it alone depends on Num Lock; KMOD_NUM is the bit that tells
  // its state.
  if (const uint32_t keypad = KeypadKey(key, (modifiers & KMOD_NUM) != 0)) return keypad;
  // The symbol goes before the position: on a French layout the key at the US Q position types "a"
  // and must give 'A', not 'Q'.
  if (const uint32_t symbol = SymbolKey(key)) return symbol;
  // Reached for symbols without a code: a Cyrillic letter typed at the US A position gives 'A'. A
  // key unknown here as well gives 0.
  return PositionKey(position);
}

// Takes a virtual-key code, not an SDL key, so it is applied to the result of VirtualKeyFor;
// keypad Enter gives 13 as well, since it was already turned into VK_RETURN.
char ControlCharacterFor(uint32_t virtualKey) {
  switch (virtualKey) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: return 0;
  }
}

}  // namespace platform
