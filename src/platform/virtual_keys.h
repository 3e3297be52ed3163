#pragma once
// Translation of SDL keys into the Windows virtual-key codes that hot-key and screen files store.
#include <SDL2/SDL_keyboard.h>

#include <cstdint>

namespace platform {

// The virtual-key code of a key, or 0 when it has none. Letters, digits and punctuation follow the
// keyboard layout (the key's symbol); a symbol with no code of its own (a letter of another
// alphabet, an accented letter) falls back to the key's position, as Windows layouts do. Left and
// right Shift, Ctrl and Alt give VK_SHIFT, VK_CONTROL and VK_MENU; the keypad gives the VK_NUMPAD
// codes with Num Lock on and the navigation keys with it off.
uint32_t VirtualKeyFor(SDL_Keycode key, SDL_Scancode position, uint16_t modifiers);

// The character that Windows types for Backspace, Tab, Enter and Escape (8, 9, 13, 27), for which
// SDL sends no text; 0 for every other key.
char ControlCharacterFor(uint32_t virtualKey);

}  // namespace platform
