#pragma once
// The actions on the interface itself: screens and popups opened and closed, leaving the game or
// the program, the player's switches and map overlays, the tip of the day, the language, mail and
// the chat line.
#include <cstdint>
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> InterfaceActions();

// The popups closed, then the game-speed popup "POP_BZ" (choice 0) or the game-rules popup
// "POP_TH" (choice 1) at the pointer, keeping its open parameter; any other choice opens none.
void OpenSpeedOrRulesPopup(ActionContext& context, int32_t choice);
