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
#include "world/game_part_writer.h"
#include "world/mapx_file.h"
#include "world/region.h"
#include "world/save_header.h"

class CWorld;
class LzoBuffers;

// The stored region records that follow the map part when the world holds them.
inline constexpr size_t kStoredRegionBytes = kStoredRegionRecordCount * kRegionImageSize;

// Where the saved games that scenarios name are found.
inline constexpr char kSavedGameCacheFolder[] = "Cache\\";

// folder + subfolder + name + ".SAV": without a folder, the save folder and, during a multiplayer
// session, its "Multiplayer\\" subfolder; with one, that folder as given.
std::string SavedGamePath(const CWorld& world, std::string_view name, std::string_view folder = {});

// A saved game before its parts are compressed: what the simulation lock must be held for.
struct SavedGameImage {
  std::vector<uint8_t> headerBlock;  // the session settings and the view; the header goes in last
  SaveHeader header{};
  GamePartImage game;
  MapxImageParts map;
  std::vector<uint8_t> regionRecords;  // empty when the world holds none
};

// Takes the saved game under the simulation lock; the world keeps its save header as stamped (the
// parts' offsets, which follow from their compressed sizes, are the file's alone).
// With a `walk`, the game part is taken through it (a digest taken along).
ResultCode CaptureSavedGame(CWorld& world, SavedGameImage& image, const GamePartWalk& walk = {});
// Compresses a taken game into the file's bytes. Touches no world: may run on any thread with
// buffers of its own.
ResultCode PackSavedGame(SavedGameImage& image, LzoBuffers& lzo, std::vector<uint8_t>& file);

// Lays the saved game out in memory under the simulation lock; the world keeps its save header and
// the parts' stored sizes.
ResultCode BuildSavedGame(CWorld& world, std::vector<uint8_t>& file);

// Writes the saved game under the simulation lock, through a temporary file and a rename, so a
// failed write leaves an older save of that name whole, after the world's writer has finished the
// save in flight. kResultFail when it cannot be written.
ResultCode WriteSavedGame(CWorld& world, std::string_view name, std::string_view folder = {});
