#pragma once
// Starting the game that the session settings and the game-start record (the world's map
// information) name, on the host and on every peer.
#include "platform/result_codes.h"

class CWorld;

// Loads the named game; returns the loader's result (negative on failure). Stand-in until the saved
// game loader and the player-slot tables exist: the game-start player byte is taken and the named
// map or scenario is loaded.
ResultCode StartGameFromSettings(CWorld& world);
