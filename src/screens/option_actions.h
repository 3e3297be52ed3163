#pragma once
// The game speed and pause buttons, the option switches of the settings popup and the rules of the
// game being set up.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> OptionActions();
