/*
 * Reads a scenario's data file into the session settings, the world and the tables, and reads it
 * again when a saved game is loaded. LoadScenario clears what the last scenario left, settles the
 * folder, lets the registered sections take in the file, then fills gaps with defaults. It leaves
 * the name and folder in the game state, and the two reload functions find the file by those texts
 * alone.
 */
#include "sim/scenario_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/game_date.h"
#include "data/scenario_text_block.h"
#include "data/table_file.h"
#include "sim/simulation_sections.h"
#include "world/simulation_tables.h"
#include "world/world.h"
#include "world/world_sections.h"

namespace {

constexpr int16_t kDefaultAlliesLeader = 2989;
constexpr int16_t kDefaultAxisLeaderBefore1946 = 1188;
constexpr int16_t kDefaultAxisLeader = 889;
constexpr int16_t kAxisLeaderChangeYear = 1946;
// The game state keeps the scenario's name and folder in 256-byte texts.
constexpr size_t kStateTextLimit = 254;

// Indexed by session kind; entry 0 is not reached, because kind 0 goes by the scenario list
// instead.
constexpr const char* kFolderOfSessionKind[] = {"SCENARIO\\", "CAMPAIGN\\", "CAMPAIGN\\", "MULTIPLAYER\\",
                                                "MULTIPLAYER\\", "SCENARIO\\", "SCENARIO\\", "CUSTOM\\"};
constexpr const char* kFolderOfScenarioList[] = {"SCENARIO\\", "SCENARIO\\", "CUSTOM\\"};

// The caller's folder wins, then the session kind, then the list. Kind 0 with list 2 gives CUSTOM;
// kind 9 is outside its table, so the list decides there too.
std::string ScenarioFolder(const char* folder, const ScenarioChoice& choice) {
  if (folder != nullptr && *folder != '\0') return folder;
  if (choice.sessionKind > 0 && static_cast<size_t>(choice.sessionKind) < std::size(kFolderOfSessionKind))
    return kFolderOfSessionKind[choice.sessionKind];
  // A selection outside the list takes the first folder.
  if (choice.scenarioList >= 0 && static_cast<size_t>(choice.scenarioList) < std::size(kFolderOfScenarioList))
    return kFolderOfScenarioList[choice.scenarioList];
  return kFolderOfScenarioList[0];
}

uint32_t DayNumberOf(const ScenarioDate& ymd) {
  return static_cast<uint32_t>(DateFromYmd(ymd.year, ymd.month, ymd.day).dayNumber);
}

// The length is bounded because a text that fills all 256 bytes has no terminating zero.
std::string StateText(const char (&text)[256]) { return std::string(text, strnlen(text, sizeof text)); }

// Zeroing first removes the tail of a longer earlier folder and leaves at least two zero bytes at
// the end.
void StoreScenarioFolder(CGameState& state, const std::string& folder) {
  const size_t length = std::min(folder.size(), kStateTextLimit);
  std::memset(state.scenarioFolder, 0, sizeof state.scenarioFolder);
  std::memcpy(state.scenarioFolder, folder.data(), length);
}

// Reads the scenario named in the world's game state (its name and folder there) into `sections`.
// The names come from a saved file: they may name a scenario in a scenario folder and nothing else.
ResultCode ReadSavedGamesScenario(const CWorld& world, const SectionRegistry& sections) {
  const std::string name = StateText(world.gameState.scenarioName);
  const std::string folder = StateText(world.gameState.scenarioFolder);
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || folder.find("..") != std::string::npos)
    return kResultFail;
  return OpenDataFileAndRead(name.c_str(), folder.c_str(), ".Scenario", section_slot::kGmc, 0, nullptr, &sections);
}

}  // namespace

// Returns the file read's result, yet defaults, name and folder are stored even when that read
// fails. The folder argument must not point into settings.scenarioFolder, which is cleared before
// the argument is looked at.
ResultCode LoadScenario(const SimulationSectionTargets& targets, const char* name, const char* folder, uint32_t mask,
                        bool useScenarioSettings, ScenarioChoice choice, const SectionRegistry* others) {
  if (targets.world == nullptr || name == nullptr) return kResultFail;
  CWorld& world = *targets.world;
  SessionSettings& settings = world.sessionSettings;
  // Taken before the file is read, so that the session's own record can be put back below.
  const SessionSettingsRecord shared = settings;

  settings.scenarioFolder.clear();
  settings.inclFile.clear();
  settings.playSetFile.clear();
  settings.nextUpMap.clear();
  FreeScenarioTextTable(world.scenarioTexts);
  if (targets.tables != nullptr) targets.tables->ClearScenarioData();

  settings.scenarioFolder = ScenarioFolder(folder, choice);
  // Works on a copy, so the caller's registry does not gain the simulation sections.
  SectionRegistry sections = others != nullptr ? *others : SectionRegistry();
  RegisterSimulationSections(sections, targets);
  const ResultCode result = OpenDataFileAndRead(name, settings.scenarioFolder.c_str(), ".Scenario",
                                                section_slot::kGmc, mask, nullptr, &sections);

  if (settings.playSetFile.empty()) settings.playSetFile = "DEFAULT";
  if (settings.inclFile.empty()) settings.inclFile = "AllLoad";
  settings.scenarioList = static_cast<uint8_t>(choice.scenarioList);
  world.scenarioTexts.fileName = name;
  if (settings.startYmd.IsSet()) settings.startDay = DayNumberOf(settings.startYmd);
  if (settings.victoryYmd.IsSet()) settings.victoryDay = DayNumberOf(settings.victoryYmd);
  if (settings.regionAllies == 0) settings.regionAllies = kDefaultAlliesLeader;
  // A start in 1945 gives 1188, one in 1946 gives 889.
  if (settings.regionAxis == 0)
    settings.regionAxis =
        settings.startYmd.year < kAxisLeaderChangeYear ? kDefaultAxisLeaderBefore1946 : kDefaultAxisLeader;
  // Putting the record back also undoes any default or day number set above that lies in it; the
  // file and folder strings are outside it and stay. The version must follow the copy, which would
  // overwrite it.
  if (!useScenarioSettings) {
    static_cast<SessionSettingsRecord&>(settings) = shared;
    settings.programVersion = kSessionProgramVersion;
  } else if (settings.victoryDay != 0) {
    settings.gameLength = 255;
  }

  const std::string scenarioName(name, std::min(std::strlen(name), kStateTextLimit));
  std::memset(world.gameState.scenarioName, 0, sizeof world.gameState.scenarioName);
  std::memcpy(world.gameState.scenarioName, scenarioName.data(), scenarioName.size());
  // Stores the folder as settled, not the argument, which may be null: a reload has no
  // ScenarioChoice to work it out from.
  StoreScenarioFolder(world.gameState, settings.scenarioFolder);
  return result;
}

// All pictures are blanked first, so a refused scenario name leaves blank records, not old ones.
ResultCode ReloadScenarioPictures(CWorld& world, const std::function<void(PictureRecord& picture)>& registerTextures) {
  world.pictures.assign(kPictureCount, PictureRecord{});
  SimulationSectionTargets targets;
  targets.world = &world;
  targets.registerPictureTextures = registerTextures;
  SectionRegistry sections;
  RegisterPictureSection(sections, targets);
  return ReadSavedGamesScenario(world, sections);
}

// The world only names the file here; a refused name leaves the tables cleared.
ResultCode ReloadScenarioTables(const CWorld& world, SimulationTables& tables) {
  tables.Clear();
  // Without a world the sections fill the tables alone.
  SimulationSectionTargets targets;
  targets.tables = &tables;
  SectionRegistry sections;
  RegisterSimulationSections(sections, targets);
  return ReadSavedGamesScenario(world, sections);
}
