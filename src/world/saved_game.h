#pragma once
// Saved games (".SAV"): a 1,024-byte header block (the SaveHeader, then the session settings at
// 512), the game part, the map part and, when the world holds them, 16 stored region records.
// Saves of a multiplayer session lie in the "Multiplayer\\" subfolder of the save folder.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_codes.h"

class CWorld;

// Where the saved games that scenarios name are found.
inline constexpr char kSavedGameCacheFolder[] = "Cache\\";

// folder + subfolder + name + ".SAV": without a folder, the save folder and, during a multiplayer
// session, its "Multiplayer\\" subfolder; with one, that folder as given.
std::string SavedGamePath(const CWorld& world, std::string_view name, std::string_view folder = {});

// Lays the saved game out in memory under the simulation lock; the world keeps its save header.
ResultCode BuildSavedGame(CWorld& world, std::vector<uint8_t>& file);

// Writes the saved game under the simulation lock, through a temporary file and a rename, so a
// failed write leaves an older save of that name whole. kResultFail when it cannot be written.
ResultCode WriteSavedGame(CWorld& world, std::string_view name, std::string_view folder = {});

// Loads a saved game. A missing or empty file fails and leaves the world as it was; a refused one
// (a bad header, part or offset) leaves it reset. A loaded game starts paused, its units stand in
// their hexes' chains and schedule lists as they stood when it was saved, its queued commands wait
// (in a multiplayer session too), and its save fingerprint is never 0.
ResultCode LoadSavedGame(CWorld& world, std::string_view name, std::string_view folder = {},
                         bool keepSession = false);
// The same from the bytes of a saved game; `folder` is the folder argument the load was given.
ResultCode LoadSavedGameImage(CWorld& world, std::span<const uint8_t> file, std::string_view folder,
                              bool keepSession);

// Reads what the load list shows: the save header, the session settings and the game part's header
// block, economy table and regions; no units and no map.
ResultCode ReadSaveHeader(CWorld& world, std::string_view name, std::string_view folder = {});
