#include "world/saved_game.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/file_functions.h"
#include "platform/files.h"
#include "world/game_part_writer.h"
#include "world/mapx_file.h"
#include "world/world.h"

namespace {

constexpr char kMultiplayerSubfolder[] = "Multiplayer\\";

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

ResultCode BuildSavedGame(CWorld& world, std::vector<uint8_t>& file) {
  file.assign(kSaveHeaderBlockSize, 0);
  // No minute tick may run while the game is laid out.
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  SaveHeader header = FreshSaveHeader();
  std::memcpy(file.data() + kSaveSessionOffset, static_cast<const SessionSettingsRecord*>(&world.sessionSettings),
              sizeof(SessionSettingsRecord));
  StoreSavedView(world.viewToSave.Get(), file);
  std::vector<uint8_t> part;
  header.gamePartOffset = static_cast<uint32_t>(file.size());
  if (BuildGamePart(world, part) != kResultOk) return kResultFail;
  file.reserve(file.size() + part.size() + LzoCompressedBound(world.map.CellCount() * 20ull) + kMapxMainBlockOffset +
               world.storedRegionRecords.size());
  file.insert(file.end(), part.begin(), part.end());
  header.mapPartOffset = static_cast<uint32_t>(file.size());
  part = BuildMapxImage(world);
  if (part.empty()) return kResultFail;
  file.insert(file.end(), part.begin(), part.end());
  if (world.storedRegionRecords.size() == kStoredRegionBytes) {
    header.regionRecordsOffset = static_cast<uint32_t>(file.size());
    file.insert(file.end(), world.storedRegionRecords.begin(), world.storedRegionRecords.end());
  }
  std::memcpy(file.data(), &header, sizeof header);
  world.saveHeader = header;
  return kResultOk;
}

ResultCode WriteSavedGame(CWorld& world, std::string_view name, std::string_view folder) {
  if (name.empty()) return kResultFail;
  if (!platform::CreateFolders(platform::ResolvePath(SaveFolder(world, folder)))) return kResultFail;
  std::vector<uint8_t> file;
  if (BuildSavedGame(world, file) != kResultOk) return kResultFail;
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  return platform::WriteFileAtomically(platform::ResolvePath(SavedGamePath(world, name, folder)), bytes) ? kResultOk
                                                                                                        : kResultFail;
}
