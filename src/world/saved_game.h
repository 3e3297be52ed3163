#pragma once
// Saved games (".SAV"): a 1,024-byte header block (the SaveHeader, then the session settings at
// 512), the game part, the map part and, when the world holds them, 16 stored region records.
// Saves of a multiplayer session lie in the "Multiplayer\\" subfolder of the save folder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_codes.h"
#include "world/region.h"
#include "world/save_header.h"

class CWorld;

// The stored region records that follow the map part when the world holds them.
inline constexpr size_t kStoredRegionBytes = kStoredRegionRecordCount * kRegionImageSize;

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
