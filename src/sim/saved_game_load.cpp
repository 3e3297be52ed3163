#include "sim/saved_game_load.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "data/table_file.h"
#include "platform/debug_trace.h"
#include "platform/file_functions.h"
#include "platform/float_mode.h"
#include "sim/game_part_reader.h"
#include "sim/scenario_file.h"
#include "sim/simulation_sections.h"
#include "world/game_speed.h"
#include "world/mapx_file.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace {

constexpr uint32_t kFingerprintFloatAt = 1336;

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
  const std::string name(world.header.dataFileName,
                         strnlen(world.header.dataFileName, sizeof world.header.dataFileName));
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

ResultCode LoadSavedGame(CWorld& world, std::string_view name, std::string_view folder, bool keepSession) {
  world.savedGameWriter.Finish();  // the file as the last save left it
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
  world.loadedView = ReadSavedView(file);
  // The save carries no pictures: the units draw with those of the scenario the game began from.
  ReloadScenarioPictures(world, ProgramSimulationTargets().registerPictureTextures);
  if (SimulationTables* tables = ProgramSimulationTargets().tables) ReloadScenarioTables(world, *tables);
  LoadMapDataFile(world);
  SetGameSpeed(world, 0, true);
  return kResultOk;
}

ResultCode KeepSessionSavedGame(CWorld& world, std::string_view name, std::string_view folder) {
  const std::optional<std::vector<char>> read = ReadSaveFile(world, name, folder);
  if (!read || read->empty()) return kResultFail;
  const std::span<const uint8_t> bytes = BytesOf(*read);
  world.sessionSavedGame.Keep(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return kResultOk;
}

ResultCode LoadSessionSavedGame(CWorld& world, std::string_view name, std::string_view folder) {
  if (!world.Net().multiplayer) return LoadSavedGame(world, name, folder);
  const SessionSavedGame::Bytes bytes = world.sessionSavedGame.Find(name);
  if (bytes == nullptr) {
    DebugTrace("the session's saved game \"%.*s\" has not arrived from the host\n", static_cast<int>(name.size()),
               name.data());
    return kResultFail;
  }
  // The load clears the session block, the game-start record with it; the session still plays the
  // game it names (the host sends it on, and every machine's begin loads it again).
  const MapInfoBlock gameStart = world.mapInfo;
  // The session's command delay and kind stay its own whatever session saved the game: a game saved
  // in single player holds a delay of 0, under which no machine's clock waits for the others' tick
  // reports, and the machines would drift apart into late commands.
  const uint32_t tickWindow = world.sessionSettings.tickWindow;
  const uint32_t sessionKind = world.sessionSettings.sessionKind;
  const ResultCode result = LoadSavedGameImage(world, *bytes, folder, false);
  if (result >= 0) {
    world.mapInfo = gameStart;
    world.sessionSettings.tickWindow = tickWindow;
    world.sessionSettings.sessionKind = sessionKind;
  }
  return result;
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
