#pragma once
// The display cases of the session set-up, the lobby's choices, the options and the menus, and
// the objects whose state is fixed.
#include <span>

#include "screens/display_case_entry.h"

std::span<const CaseEntry> SessionDisplayCases();
std::span<const CaseEntry> FixedStateDisplayCases();
// The in-game frame: the date, the time of day, the speed buttons and the pause mark.
std::span<const CaseEntry> GameFrameDisplayCases();

// The game-length choice of "gamelength:" months (255 plays to the victory date): months div 6,
// halved and raised by 2 above 4. Its name is entry min(choice, 12) of "gamelen".
int GameLengthChoice(uint8_t months);
