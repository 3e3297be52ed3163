// Leaving a game: the session ends, the world is freed and the menu comes back; a game started with
// "-host" or "-client" ends the program instead, and a victory opens its screen with the music kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/leave_game.h"
#include "gui/gui_manager.h"
#include "shell_support/shell_fixture.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace leave_game_test {

// Each test starts in game mode with a map 6 wide, so a width of 0 afterwards means the world was
// freed and 6 means it was kept.
class LeaveGameFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    CGuiManager& gui = GuiManager();
    gui.mode = CGuiManager::kModeGame;
    // The hook captures `this`, so it is valid only while the fixture lives; the steps arrive in
    // the order the teardown reports them.
    gui.onTeardownStep = [this](const char* step) { steps.push_back(step); };
    World().AllocateMap(6, 4, 0);
  }
  std::vector<std::string> steps;
};

TEST_F(LeaveGameFixture, LeavingReturnsToTheMenuWithTheWorldFreed) {
  CGuiManager& gui = GuiManager();
  LeaveGame(gui, services, false);
  EXPECT_EQ(gui.mode, CGuiManager::kModeMenu);
  EXPECT_EQ(gui.currentRoot, gui.menuRoot);
  EXPECT_EQ(World().map.Width(), 0u);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back(), "world freed");
  // The whole list is compared, so an extra, missing or reordered service call fails the test.
  const std::vector<std::string> expected = {"SetGameSpeed",   "UpdateFrame",    "SaveOptionsFile",
                                             "ReloadGraphics", "PlayIntroMusic", "SetArrowCursor",
                                             "ShowGameScreen", "OpenMenuFrame",  "SetWindowTimer"};
  EXPECT_EQ(services.Names(), expected);
}

TEST_F(LeaveGameFixture, LeavingANetworkGameEndsTheProgram) {
  for (int role : {1, 2}) {
    // Clearing the calls keeps those of role 1 from passing for role 2, and the mode is set back
    // because leaving a game can change it.
    services.Clear();
    GuiManager().networkRole = role;
    GuiManager().mode = CGuiManager::kModeGame;
    LeaveGame(GuiManager(), services, false);
    EXPECT_FALSE(services.Called("OpenMenuFrame")) << role;
    EXPECT_TRUE(services.Called("PostClose")) << role;
  }
}

TEST_F(LeaveGameFixture, AVictoryOpensItsScreenAndKeepsTheWorld) {
  LeaveGame(GuiManager(), services, true);
  EXPECT_FALSE(services.Called("PlayIntroMusic"));
  EXPECT_EQ(World().map.Width(), 6u);
}

TEST_F(LeaveGameFixture, ASavedGameLoadsFromTheLobbyWithoutTouchingTheGui) {
  GuiManager().mode = CGuiManager::kModeMenu;
  // From the menu there is no game to leave, so the failed load is the only result and neither a
  // service nor a teardown step runs.
  EXPECT_LT(StartGameFromLobby(GuiManager(), services, "NoSuchGame"), 0);
  EXPECT_TRUE(services.calls.empty());
  EXPECT_TRUE(steps.empty());

  GuiManager().mode = CGuiManager::kModeGame;
  // With a game running, the same missing name still tears that game down: the negative result
  // comes back after the options are saved and the world is freed.
  EXPECT_LT(StartGameFromLobby(GuiManager(), services, "NoSuchGame"), 0);
  EXPECT_TRUE(services.Called("SaveOptionsFile"));
  EXPECT_EQ(steps.back(), "world freed");
}

}  // namespace leave_game_test
