#pragma once
// Leaving a running game: the session is ended and the world freed, and the menu (or the victory
// screen) takes the place of the game screens; with a network role or in the map editor the
// program then quits.
#include <string_view>

#include "platform/result_codes.h"

class CGuiManager;
class ShellServices;

void LeaveGame(CGuiManager& gui, ShellServices& services, bool victory);

// The interface as a game stops: speed 0 on this machine's copy, no selection, no map modes, and the
// input reset every key or click makes.
void ResetGameInterface(CGuiManager& gui, ShellServices& services);

// Loads a saved game (the name cut to 99 characters), ending a running game first: its speed set to
// 0, its session shut down, its world freed and the options saved. Returns the loader's result.
ResultCode StartGameFromLobby(CGuiManager& gui, ShellServices& services, const char* name,
                              std::string_view folder = {});
