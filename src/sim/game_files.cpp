#include "sim/game_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

#include "platform/debug_trace.h"
#include "platform/files.h"
#include "sim/game_session.h"
#include "sim/saved_game_load.h"
#include "sim/scenario_file.h"
#include "sim/simulation_sections.h"
#include "units/unit_section_writer.h"
#include "world/mapx_file.h"
#include "world/saved_game.h"
#include "world/world.h"
#include "world/world_digest.h"

std::string StoredName(const char* name) {
  if (name == nullptr) return {};
  return std::string(name, std::min(std::strlen(name), kStoredNameLimit));
}

ResultCode LoadScenarioFile(CWorld& world, const char* name, int /*mode*/, int flags, bool mapEditor) {
  world.Reset();
  // The editor's world follows the editor's rules from the load on: its structures stand where the
  // map says, its units leave the hexes' occupancy alone and any region may build anywhere.
  world.mapEditing = mapEditor;
  if (name == nullptr) return kResultFail;
  // Every mode reads the scenario file with its data tables and its map: the map editor needs the
  // terrain types it paints and the unit types it places as much as the map. The folder is the one
  // of the lobby the game was chosen in, on every machine of a session.
  SimulationSectionTargets targets = ProgramSimulationTargets();
  targets.world = &world;
  // The editor saves the map it edits under the name the scenario read it from.
  if (mapEditor) {
    targets.loadMapFile = [&world](const std::string& map) {
      if (LoadMapxFile(world, map) == kResultOk) world.mapInfo.SetMapName(StoredName(map.c_str()));
    };
  }
  const ResultCode result =
      LoadScenario(targets, name, nullptr, 0, flags != 0, world.Port().MenuScenarioChoice(), &ProgramSections());
  if (result < 0) DebugTrace("the scenario \"%s\" did not load\n", name);
  if (!mapEditor || result < 0) return result;
  world.SetupLoadedScenario(false);
  world.sessionSettings.optionFlags &= ~session_options::kFogOfWar;
  return result;
}

namespace {

std::string DigestLine(const char* what, const std::string& name, uint64_t digest) {
  char line[kStoredNameLimit + 64];
  std::snprintf(line, sizeof line, "%s \"%s\": world digest %016llx\n", what, name.c_str(),
                static_cast<unsigned long long>(digest));
  return line;
}

// The game and the digest its log line names are taken in one walk of the world under the
// simulation lock, so the line names the game as saved whatever ticks run after it; the compression
// and the disk's flush run on the world's writer, which logs the line once the file is written. A
// save that cannot be written is traced there, and its line is not logged. `done` learns the outcome
// on the writer's thread.
ResultCode StartSave(CWorld& world, const std::string& name, std::function<void(bool written)> done) {
  if (name.empty()) return kResultFail;
  SavedGameImage image;
  uint64_t digest = 0;
  const GamePartWalk alongTheDigest = [&world, &digest](GamePartSink& sink) {
    digest = WorldDigestHash(world, DigestScope::kSavedGame, &sink);
  };
  if (CaptureSavedGame(world, image, alongTheDigest) != kResultOk) return kResultFail;
  GameShellPort& port = world.Port();
  world.savedGameWriter.Start(
      std::move(image), platform::ResolvePath(SavedGamePath(world, name)),
      [&port, name, line = DigestLine("Saved", name, digest), done = std::move(done)](bool written) {
        if (written)
          port.WriteLogLine(line);
        else
          DebugTrace("The saved game \"%s\" could not be written\n", name.c_str());
        if (done) done(written);
      });
  return kResultOk;
}

}  // namespace

void LogGameDigest(CWorld& world, const char* what, const std::string& name) {
  world.Port().WriteLogLine(DigestLine(what, name, WorldDigestHash(world, DigestScope::kSavedGame)));
}

ResultCode SaveGameAs(CWorld& world, const char* name, bool isAutosave) {
  world.saveName = StoredName(name);
  if (isAutosave) return StartSave(world, world.saveName, {});
  // A save chosen by the player returns with the file written: the same write, waited for.
  bool written = false;
  if (StartSave(world, world.saveName, [&written](bool outcome) { written = outcome; }) != kResultOk)
    return kResultFail;
  world.savedGameWriter.Finish();
  return written ? kResultOk : kResultFail;
}

void NameSavedGameToLoad(CWorld& world, const char* name) {
  world.mapInfo.flags |= map_info_flags::kLoadSavedGame;
  world.mapInfo.SetMapName(StoredName(name));
}

ResultCode StartGameFromFile(CWorld& world, const char* name) {
  NameSavedGameToLoad(world, name);
  return BeginGame(world, false).result;
}

ResultCode WriteMapAndStructures(CWorld& world, const std::string& name, std::string_view folder) {
  const ResultCode mapResult = WriteMapxFile(world, name, platform::kInvalidFile, folder);
  const ResultCode structuresResult = WriteOofFile(world, name, folder);
  return mapResult | structuresResult;
}

// A map without a name is not written: it would land in the nameless files ".MAPX" and ".OOF".
ResultCode SaveEditorMap(CWorld& world) {
  const std::string name = world.mapInfo.MapName();
  if (name.empty()) return kResultFail;
  return WriteMapAndStructures(world, name);
}
