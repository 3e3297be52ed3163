// A new player's road with real pointer and keyboard events on a real window: the single-player
// lobby, the sample scenario and a nation, Start, the clock run until the date moves, a save under a
// typed name, leaving to the menu, the saved game loaded by a double click, and "Quit program". The
// loaded world is the one saved (the digests the session logs hold are equal) and the program ends
// with exit status 0. Skipped where xvfb-run, xdotool or xwd are missing.
#include <regex>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace {

using namespace window_pictures;

constexpr Area kDate{820, 8, 974, 24};     // the frame's date
constexpr Area kMap{300, 100, 800, 500};   // a stretch of the map under no panel
constexpr Area kLobbyNations{330, 114, 620, 250};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr char kSaveName[] = "Aroad";  // typed on the save screen

// The digest the session log gives where the game was saved or loaded ("Saved", "Loaded") under the
// typed name; empty when it gives none.
std::string Digest(const std::string& log, const std::string& what) {
  std::smatch match;
  const std::regex line(what + " \"" + kSaveName + "\": world digest ([0-9a-f]{16})");
  return std::regex_search(log, match, line) ? match[1].str() : std::string();
}

TEST(RoadToGame, ANewPlayerPlaysSavesLeavesLoadsTheSameWorldAndQuits) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("road_to_game.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << ReadText(out.path() / "program.log");

  const auto lobby = ReadXwd(out.path() / "lobby.xwd");
  const auto game = ReadXwd(out.path() / "game.xwd");
  const auto ran = ReadXwd(out.path() / "ran.xwd");
  const auto menu = ReadXwd(out.path() / "menu-again.xwd");
  const auto loaded = ReadXwd(out.path() / "loaded.xwd");
  ASSERT_TRUE(lobby && game && ran && menu && loaded) << run.log;
  EXPECT_GT(DifferingPixels(*menu, *lobby, kLobbyNations), 0) << "the lobby listed no nation";
  EXPECT_GT(DifferingPixels(*game, *menu, kMap), kMap.Size() / 2) << "Start showed no map";
  EXPECT_GT(DifferingPixels(*game, *ran, kDate), 0) << "the date did not move";
  EXPECT_GT(DifferingPixels(*loaded, *menu, kMap), kMap.Size() / 2) << "the loaded game showed no map";
  // The loaded game opens where the saved one was left, with the same units and capitals on it.
  EXPECT_LT(DifferingPixels(*loaded, *ran, kMap), kMap.Size() / 500) << "the loaded map is not the saved one's";

  const std::string savedLog = ReadText(out.path() / "saved.log");
  const std::string loadedLog = ReadText(out.path() / "loaded.log");
  const std::string saved = Digest(savedLog, "Saved");
  ASSERT_FALSE(saved.empty()) << "no save under the typed name: " << savedLog;
  EXPECT_EQ(Digest(loadedLog, "Loaded"), saved) << "the loaded world is not the one saved: " << loadedLog;
  EXPECT_EQ(ReadText(out.path() / "exit-status"), "0\n");
}

}  // namespace
