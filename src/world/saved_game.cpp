#include "world/saved_game.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <span>
#include <vector>

#include "platform/file_functions.h"
#include "data/table_file.h"
#include "platform/files.h"
#include "platform/float_mode.h"
#include "sim/simulation_sections.h"
#include "world/game_part_reader.h"
#include "world/game_part_writer.h"
#include "world/game_speed.h"
#include "world/mapx_file.h"
#include "world/scenario_file.h"
#include "world/world.h"

namespace {

constexpr char kMultiplayerSubfolder[] = "Multiplayer\\";
constexpr size_t kStoredRegionBytes = kStoredRegionRecordCount * kRegionImageSize;
constexpr uint32_t kFingerprintFloatAt = 1336;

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

// The parts of a saved game, each checked to lie inside the file.
struct SaveParts {
  std::span<const uint8_t> gamePart;
  std::span<const uint8_t> mapPart;
  std::span<const uint8_t> regionRecords;
};

bool LocateSaveParts(const SaveHeader& header, std::span<const uint8_t> file, SaveParts& parts) {
  const uint64_t size = file.size();
  const uint64_t game = header.gamePartOffset;
  const uint64_t map = header.mapPartOffset;
  const uint64_t regions = header.regionRecordsOffset;
  if (size < kSaveHeaderBlockSize || game < kSaveHeaderBlockSize || map < game || map > size) return false;
  uint64_t mapEnd = size;
  if (regions != 0) {
    if (regions < map || regions > size || size - regions < kStoredRegionBytes) return false;
    mapEnd = regions;
    parts.regionRecords = file.subspan(static_cast<size_t>(regions), kStoredRegionBytes);
  }
  parts.gamePart = file.subspan(static_cast<size_t>(game), static_cast<size_t>(map - game));
  parts.mapPart = file.subspan(static_cast<size_t>(map), static_cast<size_t>(mapEnd - map));
  return true;
}

// Different on every machine that did not load this very game at this very moment of it.
uint32_t SaveFingerprint(const CWorld& world) {
  float value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&world.gameState) + kFingerprintFloatAt, sizeof value);
  const uint32_t sum = static_cast<uint32_t>(platform::TruncateToInt32(std::round(static_cast<double>(value)))) +
                       world.gameState.sweepRegister + world.gameState.currentTick +
                       world.sessionSettings.sessionRandom;
  return sum != 0 ? sum : 1;
}

std::optional<std::vector<char>> ReadSaveFile(const CWorld& world, std::string_view name, std::string_view folder) {
  if (name.empty()) return std::nullopt;
  return ReadWholeFile(SavedGamePath(world, name, folder));
}

std::span<const uint8_t> BytesOf(const std::vector<char>& file) {
  return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

// The map's companion data file, read into this world alone.
void LoadMapDataFile(CWorld& world) {
  const std::string name(world.header.dataFileName, strnlen(world.header.dataFileName, sizeof world.header.dataFileName));
  if (name.empty()) return;
  SectionRegistry sections;
  RegisterSimulationSections(sections, {.world = &world});
  LoadTableFile(name.c_str(), false, nullptr, ".INI", 0, &sections);
}

ResultCode Refuse(CWorld& world) {
  world.Reset();
  return kResultFail;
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

ResultCode LoadSavedGame(CWorld& world, std::string_view name, std::string_view folder, bool keepSession) {
  const std::optional<std::vector<char>> read = ReadSaveFile(world, name, folder);
  if (!read) return kResultFail;
  return LoadSavedGameImage(world, BytesOf(*read), folder, keepSession);
}

ResultCode LoadSavedGameImage(CWorld& world, std::span<const uint8_t> file, std::string_view folder, bool keepSession) {
  SaveHeader header{};
  SaveParts parts;
  if (file.size() < kSaveHeaderBlockSize) return Refuse(world);
  std::memcpy(&header, file.data(), sizeof header);
  if (!LocateSaveParts(header, file, parts)) return Refuse(world);

  if (!keepSession) {
    world.FreeRecord208();
    FreeScenarioTextTable(world.scenarioTexts);
    if (!folder.empty()) world.sessionSettings.scenarioFolder = std::string(folder);
  }
  if (LoadGamePart(world, parts.gamePart, false) != kResultOk) return Refuse(world);
  SessionSettings& session = world.sessionSettings;
  if (!keepSession) {
    std::memcpy(static_cast<SessionSettingsRecord*>(&session), file.data() + kSaveSessionOffset,
                sizeof(SessionSettingsRecord));
    session.programVersion = kSessionProgramVersion;
  }
  if (world.gameState.closingDay != 0) session.gameLength = 255;
  if (LoadMapxImage(world, parts.mapPart) != kResultOk) return Refuse(world);
  // The units stand in their hexes' chains again (no file carries the chains).
  world.LinkUnitsToHexChains();
  world.storedRegionRecords.assign(parts.regionRecords.begin(), parts.regionRecords.end());

  world.saveHeader = header;
  world.saveHeader.fingerprint = SaveFingerprint(world);
  // The save carries no pictures: the units draw with those of the scenario the game began from.
  ReloadScenarioPictures(world, ProgramSimulationTargets().registerPictureTextures);
  LoadMapDataFile(world);
  SetGameSpeed(world, 0, true);
  return kResultOk;
}

ResultCode ReadSaveHeader(CWorld& world, std::string_view name, std::string_view folder) {
  const std::optional<std::vector<char>> read = ReadSaveFile(world, name, folder);
  if (!read) return kResultFail;
  const std::span<const uint8_t> file = BytesOf(*read);
  SaveParts parts;
  if (file.size() < kSaveHeaderBlockSize) return Refuse(world);
  std::memcpy(&world.saveHeader, file.data(), sizeof(SaveHeader));
  if (!LocateSaveParts(world.saveHeader, file, parts)) return Refuse(world);
  std::memcpy(static_cast<SessionSettingsRecord*>(&world.sessionSettings), file.data() + kSaveSessionOffset,
              sizeof(SessionSettingsRecord));
  const ResultCode result = LoadGamePart(world, parts.gamePart, true);
  if (result == kResultOk && world.gameState.closingDay != 0) world.sessionSettings.gameLength = 255;
  return result;
}
