#pragma once
// The game session services the shell starts with. Stand-ins: there are no game screens,
// simulation threads or multiplayer session yet.
#include "platform/result_codes.h"

// Prepares the main game screens and activates the map view.
void ShowGameScreen();
// Hosts or joins the session named on the command line.
void HostOrJoinFromCommandLine();
// Starts a game session: window timer 1 at 250 ms.
void StartGameSession();
// Starts the game after the multiplayer lobby, with the same calls as StartGameSession.
void BeginGame();
