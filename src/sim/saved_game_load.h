#pragma once
// Loading saved games (world/saved_game.h has their layout and the writing): the game part, the map
// part and the stored region records, then the scenario's pictures and the map's data file.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/result_codes.h"

class CWorld;

// Loads a saved game. A missing or empty file fails and leaves the world as it was; a refused one
// (a bad header, part or offset) leaves it reset. A loaded game starts paused, its units stand in
// their hexes' chains and schedule lists as they stood when it was saved, its queued commands wait
// (in a multiplayer session too), and its save fingerprint is never 0.
ResultCode LoadSavedGame(CWorld& world, std::string_view name, std::string_view folder = {}, bool keepSession = false);
// The same from the bytes of a saved game; `folder` is the folder argument the load was given.
ResultCode LoadSavedGameImage(CWorld& world, std::span<const uint8_t> file, std::string_view folder, bool keepSession);

// A saved game resumed by a network session: every machine begins it from the same bytes, the
// host's (world/session_saved_game.h). The host keeps its file's bytes when it picks the game
// (KeepSessionSavedGame: kResultFail when the file is missing or empty); a joiner keeps what the
// host sends. LoadSessionSavedGame loads the kept bytes of `name` in a multiplayer session (failing,
// with a trace, when none arrived), keeping the game-start record (world.mapInfo) that names the
// game, and the file outside one.
ResultCode KeepSessionSavedGame(CWorld& world, std::string_view name, std::string_view folder = {});
ResultCode LoadSessionSavedGame(CWorld& world, std::string_view name, std::string_view folder = {});

// Reads what the load list shows: the save header, the session settings and the game part's header
// block, economy table and regions; no units and no map.
ResultCode ReadSaveHeader(CWorld& world, std::string_view name, std::string_view folder = {});
