// A new player starts the campaign from the main menu with real pointer events: its lobby lists the
// campaign's nations (no "could not be loaded", no "No scenarios were found"), Start shows its map,
// and the program ends with exit status 0. Skipped where xvfb-run, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace {

using namespace window_pictures;

constexpr Area kLobbyNations{330, 114, 620, 250};
constexpr Area kMap{300, 100, 800, 500};  // a stretch of the map under no panel

TEST(CampaignRoad, TheMenusCampaignStartsAndShowsItsMap) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("campaign_road.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  const auto menu = ReadXwd(out.path() / "menu.xwd");
  const auto lobby = ReadXwd(out.path() / "lobby.xwd");
  const auto game = ReadXwd(out.path() / "game.xwd");
  ASSERT_TRUE(menu && lobby && game) << run.log;
  EXPECT_GT(DifferingPixels(*lobby, *menu, kLobbyNations), 0) << "the campaign's lobby listed no nation";
  EXPECT_GT(DifferingPixels(*game, *menu, kMap), kMap.Size() / 2) << "Start showed no map";
  const std::string log = TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(log.find("did not load"), std::string::npos) << log;
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");
}

}  // namespace
