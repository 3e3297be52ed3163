#pragma once
// The small entry points between the screens and the world's file readers and writers: loading a
// scenario or map, saving the game under a name, starting a game from a named file and saving the
// map being edited. Window thread, except SaveGameAs for the simulation thread's automatic saves.
#include <string>
#include <string_view>

#include "platform/result_codes.h"
#include "world/mapx_file.h"

class CWorld;

// What the caller of LoadScenarioFile loads for. Every mode reads the scenario file with its data
// tables and its map ("SCENARIO\\<name>.Scenario").
namespace scenario_load_mode {
inline constexpr int kSession = 1;   // a scenario for a game the session settings start
inline constexpr int kRawMap = 3;    // the scenario as its file holds it (the map editor's start)
inline constexpr int kPrepared = 4;  // the prepared form of a scenario
}  // namespace scenario_load_mode

// Names kept by the world hold at most this many characters.
inline constexpr size_t kStoredNameLimit = 99;

// The name as the world keeps it: empty for null, cut to 99 characters.
std::string StoredName(const char* name);

// Resets the world, then loads the scenario or map; kResultFail for a null name (the world is reset
// all the same). In the map editor a loaded scenario is set up at once (not as a new game), the
// session's sight upkeep is switched off, and the map it names is the one the editor saves
// (the map information's name).
ResultCode LoadScenarioFile(CWorld& world, const char* name, int mode, int flags, bool mapEditor);
// A line in the session log naming a saved or loaded game and its world's digest, by which a
// reload is checked against the save.
void LogGameDigest(CWorld& world, const char* what, const std::string& name);
// Keeps the name as the save name and writes the saved game under it; a written game's digest goes
// to the session log. The game is taken at once and written on the world's `savedGameWriter`: an
// automatic save returns meanwhile (kResultOk then says it was taken, and a write that fails is
// traced), any other save once the file is written.
ResultCode SaveGameAs(CWorld& world, const char* name, bool isAutosave);
// Names the saved game `name` as the game to begin, to be loaded rather than set up.
void NameSavedGameToLoad(CWorld& world, const char* name);
// Marks the game as started from a file of that name and begins it.
ResultCode StartGameFromFile(CWorld& world, const char* name);
// Writes the map as "<folder><name>.MAPX", then its structures as "<folder><name>.OOF"; the two
// results or'ed.
ResultCode WriteMapAndStructures(CWorld& world, const std::string& name, std::string_view folder = kMapsFolder);
// Writes the edited map and its structures under the start-file name.
ResultCode SaveEditorMap(CWorld& world);
