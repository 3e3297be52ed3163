#pragma once
// The screens' requests as the program runs them: the shell's quit, the game's leave and the saved
// game's load (app/leave_game.h), the options file, the updater and the desktop's link handler.
// Installed for the screens at start-up.
#include "gui/program_requests.h"

ProgramRequests& ProgramShellRequests();
