// The main menu's campaign with real pointer events on a real window: Campaign shows the campaign's
// scenario and its nations; a nation picked and Start show the game's map (not the lobby's message
// that the scenario could not be loaded), and the game menu's "Quit program" ends the program with
// exit status 0. Skipped where Xvfb, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace campaign_road_test {

using namespace window_pictures;

constexpr Area kNations{330, 114, 620, 250};  // the lobby's list of the scenario's nations
constexpr Area kMap{40, 100, 600, 600};       // where the lobby's panels stand, the game shows its map

TEST(CampaignRoad, ANationPickedAndStartBeginTheCampaignsScenarioAndQuitEndsTheProgram) {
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
  EXPECT_GT(DifferingPixels(*lobby, *menu, kNations), kNations.Size() / 20) << "the lobby listed no nations";
  EXPECT_GT(DifferingPixels(*game, *lobby, kMap), kMap.Size() / 2) << "Start showed no map";
  const std::string log = TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(log.find("did not load"), std::string::npos) << log;
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n") << log;
}

}  // namespace campaign_road_test
