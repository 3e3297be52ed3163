#pragma once
// The actions on the interface itself: screens and popups opened and closed, leaving the game or
// the program, the player's switches and map overlays, the tip of the day, the language, mail and
// the chat line.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> InterfaceActions();
