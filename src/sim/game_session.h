#pragma once
// The game session services the shell starts with. There are no game screens, AI threads or
// multiplayer session yet; the session's start runs the simulation thread.
#include "platform/result_codes.h"

class CWorld;

// Prepares the main game screens and activates the map view.
void ShowGameScreen();
// Hosts or joins the session named on the command line.
void HostOrJoinFromCommandLine();
// Starts a game session: the session's settings into the game-state block, the game-start passes
// over the world (not in the map editor, which the caller tells), window timer 1 at 250 ms, then the
// simulation thread (through the world's port), parked until a speed above 0 is chosen.
void StartGameSession(CWorld& world, bool mapEditor);
// Starts the game after the multiplayer lobby (never in the map editor), with the same calls as
// StartGameSession.
void BeginGame(CWorld& world);
