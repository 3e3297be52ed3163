#pragma once
// Starting the game that the session settings and the game-start record (the world's map
// information) name, on the host and on every peer.
#include <cstdint>
#include <string_view>

#include "platform/result_codes.h"

class CWorld;

// Loads the named game: a saved game when the record says so, else the scenario, set up as a new
// game; in single player the session's chosen region becomes the local one. Returns the loader's
// result (negative on failure). A game that does not load leaves the application's message saying
// why (platform/app_settings.h, shown in the lobby); one that loads clears it.
ResultCode StartGameFromSettings(CWorld& world);

// The host's start: the game's name (at most 99 characters), the load-a-saved-game bit of `flags`
// and the player byte go into the game-start record; when the game loads, a multiplayer host sends
// the session settings, the record and the start command to its peers, and the record is marked
// started. Returns StartGameFromSettings's result.
ResultCode HostStartGame(CWorld& world, const char* name, uint32_t flags, uint8_t player);

// Enters a begun game: the in-game screens, the government chosen in the lobby (a single-player
// game's local region takes it, sim/game_start_step.h), the first start step, and in a multiplayer
// session this machine's player settings and tick report to the peers, and the popup that waits for
// the players still loading (gui/loading_wait.h).
void EnterGame(CWorld& world);

// Hands the game to its player. Hot seat: the next human player takes the local slot and the title
// bar opens; false while a player was found (another player's turn follows), true with slot 0 when
// none is left. Otherwise the local region follows the local slot, the title bar opens on the
// `first` step, and when `show` is set the map view centres on the local region's capital (when it
// has one) at the zoom of 1 (a loaded game then on the view it was saved with, world/saved_view.h),
// the opening tip shows (gui/opening_tip.h) and the game's start event
// reaches the local region as news; true.
bool ShowGameStartStep(CWorld& world, bool first, bool show);

// Begins the game the game-start record names (sim/game_session.h; a saved game from `folder` when
// given) and enters it; a game already decided is not entered. Returns the begin's result; the
// application's message tells of a failure as StartGameFromSettings's does.
ResultCode BeginAndEnterGame(CWorld& world, std::string_view folder = {});
