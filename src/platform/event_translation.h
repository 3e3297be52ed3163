#pragma once
// Turns SDL events into the window messages the game's window procedure expects. Separate from the
// window so that it can be fed made-up events without a display.
#include <SDL2/SDL_events.h>

#include <cstdint>

#include "platform/message_pump.h"

namespace platform {

class EventTranslator {
 public:
  // With swapped buttons the physical left button acts as the secondary one and the right as the
  // primary one (a left-handed set-up).
  explicit EventTranslator(bool swapButtons = false) : swapButtons_(swapButtons) {}

  // Posts the messages of one event; `modifiers` is the keyboard's modifier state (SDL_Keymod) when
  // the event is taken. Events that carry no message for the game (pointer motion, for instance)
  // post nothing.
  void Translate(const SDL_Event& event, uint16_t modifiers, MessagePump& pump);

  // The MK_ flags of the buttons held (as the events so far left them) and of Shift and Ctrl.
  uint32_t KeyFlags(uint16_t modifiers) const;

 private:
  void TranslateKey(const SDL_KeyboardEvent& key, uint16_t modifiers, MessagePump& pump);
  void TranslateButton(const SDL_MouseButtonEvent& button, uint16_t modifiers, MessagePump& pump);
  void TranslateWheel(const SDL_MouseWheelEvent& wheel, uint16_t modifiers, MessagePump& pump);
  static void TranslateWindowEvent(const SDL_WindowEvent& window, MessagePump& pump);

  bool swapButtons_;
  uint32_t buttonsHeld_ = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_XBUTTON1, MK_XBUTTON2
};

}  // namespace platform
