#pragma once
// The game-file popup's actions: leave the game, save it (a network game on every machine at one
// tick, alone under a name of the scenario and the tick, or under the name picked in the list) and
// load the game picked in the list.
#include <span>

#include "screens/action_body_entry.h"

std::span<const BodyEntry> SaveActions();
