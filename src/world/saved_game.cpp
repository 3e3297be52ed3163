/*
 * Takes a saved game out of the world, packs it into file bytes and writes it to disk.
 * CaptureSavedGame copies what it needs under the simulation lock, and PackSavedGame then works on
 * that image alone, so the two can run on different threads. BuildSavedGame joins them for a
 * synchronous save and hands the resulting sizes and offsets back to the world; WriteSavedGame
 * puts those bytes on disk.
 */
#include "world/saved_game.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/file_functions.h"
#include "platform/files.h"
#include "world/game_part_writer.h"
#include "world/lzo_buffers.h"
#include "world/mapx_file.h"
#include "world/world.h"

namespace {

constexpr char kMultiplayerSubfolder[] = "Multiplayer\\";

// A given folder is used as it stands and the name is appended directly, so it must end in its own
// separator: "Cache\\" with the name "a" gives "Cache\\a.SAV".
std::string SaveFolder(const CWorld& world, std::string_view folder) {
  if (!folder.empty()) return std::string(folder);
  return world.Port().SaveFolder() + (world.Net().multiplayer ? kMultiplayerSubfolder : "");
}

SaveHeader FreshSaveHeader() {
  SaveHeader header{};
  header.headerSize = kSaveHeaderSize;
  header.version = kSaveVersion;
  header.saved = LocalDateTimeNow();
  header.savedAgain = LocalDateTimeNow();
  header.programVersion[0] = kProgramVersionMajor;
  header.programVersion[1] = kProgramVersionMinor;
  header.programVersion[2] = kProgramVersionBuild;
  return header;
}

}  // namespace

std::string SavedGamePath(const CWorld& world, std::string_view name, std::string_view folder) {
  return SaveFolder(world, folder) + std::string(name) + ".SAV";
}

ResultCode CaptureSavedGame(CWorld& world, SavedGameImage& image, const GamePartWalk& walk) {
  image.headerBlock.assign(kSaveHeaderBlockSize, 0);
  // No minute tick may run while the game is taken.
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  image.header = FreshSaveHeader();
  std::memcpy(image.headerBlock.data() + kSaveSessionOffset,
              static_cast<const SessionSettingsRecord*>(&world.sessionSettings), sizeof(SessionSettingsRecord));
  StoreSavedView(world.viewToSave.Get(), image.headerBlock);
  // The map first: a digest taken along the game part's walk reads the map header as stamped.
  if (CaptureMapx(world, image.map) != kResultOk || CaptureGamePart(world, image.game, walk) != kResultOk)
    return kResultFail;
  // Only a full set of records is taken; with any other size the list is emptied, which leaves
  // regionRecordsOffset at 0 in the file.
  if (world.storedRegionRecords.size() == kStoredRegionBytes)
    image.regionRecords = world.storedRegionRecords;
  else
    image.regionRecords.clear();
  world.saveHeader = image.header;
  return kResultOk;
}

ResultCode PackSavedGame(SavedGameImage& image, LzoBuffers& lzo, std::vector<uint8_t>& file) {
  SaveHeader& header = image.header;
  std::vector<uint8_t> part;
  if (PackGamePart(image.game, lzo, part) != kResultOk) return kResultFail;
  file.assign(image.headerBlock.begin(), image.headerBlock.end());
  file.reserve(file.size() + part.size() + LzoCompressedBound(image.map.block.size()) + kMapxMainBlockOffset +
               image.regionRecords.size());
  // Each offset is the file's length just before its part is appended. The game part starts at
  // 1024, right after the header block; if it packs to 5000 bytes, the map part starts at 6024.
  header.gamePartOffset = static_cast<uint32_t>(file.size());
  file.insert(file.end(), part.begin(), part.end());
  part = PackMapx(image.map, lzo);
  if (part.empty()) return kResultFail;
  header.mapPartOffset = static_cast<uint32_t>(file.size());
  file.insert(file.end(), part.begin(), part.end());
  if (!image.regionRecords.empty()) {
    header.regionRecordsOffset = static_cast<uint32_t>(file.size());
    file.insert(file.end(), image.regionRecords.begin(), image.regionRecords.end());
  }
  // Copied in once all offsets are known. It covers only the first 128 bytes, so the view and
  // session settings already in the block survive.
  std::memcpy(file.data(), &header, sizeof header);
  return kResultOk;
}

ResultCode BuildSavedGame(CWorld& world, std::vector<uint8_t>& file) {
  // Held through packing as well, since world.lzo and the stored sizes belong to the world.
  // CaptureSavedGame takes the same lock again, which works because it is recursive.
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  SavedGameImage image;
  if (CaptureSavedGame(world, image) != kResultOk || PackSavedGame(image, world.lzo, file) != kResultOk)
    return kResultFail;
  KeepStoredSizes(world.gameState, image.game);
  world.header.mainBlockStoredSize = image.map.header.mainBlockStoredSize;
  // Replaces the header kept by CaptureSavedGame, which did not yet have the parts' offsets.
  world.saveHeader = image.header;
  return kResultOk;
}

ResultCode WriteSavedGame(CWorld& world, std::string_view name, std::string_view folder) {
  if (name.empty()) return kResultFail;
  world.savedGameWriter.Finish();  // the save in flight is older: it may not land over this one
  if (!platform::CreateFolders(platform::ResolvePath(SaveFolder(world, folder)))) return kResultFail;
  std::vector<uint8_t> file;
  if (BuildSavedGame(world, file) != kResultOk) return kResultFail;
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  return platform::WriteFileAtomically(platform::ResolvePath(SavedGamePath(world, name, folder)), bytes) ? kResultOk
                                                                                                         : kResultFail;
}
