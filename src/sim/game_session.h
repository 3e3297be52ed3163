#pragma once
// A game session's start and the begin of a game: the loaded world is set up from the session
// settings, the session's threads start (parked until a speed above 0 is chosen), and a new game runs
// its first day on the window thread before the player sees it.
#include <string>
#include <string_view>

#include "platform/result_codes.h"

class CWorld;

// Prepares the main game screens and activates the map view.
void ShowGameScreen();

// Starts a game session on a loaded world (window thread). `prepared`: the world holds a game (a
// saved game or a scenario's game), not a bare map or the map editor's; `fromFile`: it was loaded from a saved-game
// file, whose region values then stand as saved unless `keepState` asks for the set-up all the same.
// In order: the session's settings into the game-state block; the set-up of a fresh world when not
// `prepared`, else of a new session unless the game comes from a file without `keepState`
// (sim/session_setup.h); the view centre; the chat log emptied;
// window timer 1 at 250 ms; the session's threads (sim/session_threads.h); the session log's
// header. kResultFail when a thread could not be created: nothing is left running then.
ResultCode StartGameSession(CWorld& world, bool prepared, bool fromFile, bool keepState, bool mapEditor);

// How BeginGame ended.
struct GameBegin {
  ResultCode result = kResultOk;  // negative: nothing loaded, or the session did not start
  bool decided = false;           // the loaded game is already decided: its player goes to the victory screen
};

// Begins the game that the world's map information names (window thread, from the lobby or the
// menu): a network session is closed to new players first; a saved game loads when its flag says so
// (its values stand as saved), else the scenario as a new game. The loaded game must hold a map and
// regions; the players take their regions (sim/network_players.h: free network slots close). The
// bloc leaders' slots are filled from the settings' reference ids when unset; a game already
// decided stops there (`decided`, no session). Otherwise it is set up, its session started,
// the bloc leaders given their display colours when they have none and, for a new game, its first
// day run (sim/first_day.h). A failed load returns its negative result with no thread started.
// `prepared`: the world already holds the game (nothing is loaded). A saved game is read from
// `folder` when one is given (the tutorial's "Cache\\"), else from the save folder.
GameBegin BeginGame(CWorld& world, bool prepared, std::string_view folder = {});

// At game entry in a multiplayer session: the settings the peers sent before it into their regions;
// this machine's player settings (its region's government
// type, band, portrait and attitude, kept in its slot of the world's table) to the peers (system
// command 108) and its current tick as a tick report (107), each sent and queued here too. The report must
// reach the peers: until it does their lag test holds a loaded game's clock.
void AnnounceGameEntry(CWorld& world);
