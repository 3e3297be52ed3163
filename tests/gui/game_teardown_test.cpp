// The end of a game session: its steps in order, its threads joined before the world they use can
// be freed, and the map editor's backup once per ten minutes by the injected clock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/app_settings.h"
#include "world/news_board.h"
#include "screens/game_interface.h"
#include "world/world.h"
#include "world/world_instance.h"
#include "gui_fixture.h"
#include "shell_support/recording_program_requests.h"

namespace game_teardown_test {

class GameTeardown : public GuiFixture {
 protected:
  GameTeardown() {
    gui.onTeardownStep = [this](const char* step) { steps.push_back(step); };
    gui.writeMapBackup = [this](const char* name) {
      backups.push_back(name);
      return 0;
    };
  }
  ~GameTeardown() override { App().SetFlag(settings_bits::kMapeditNoAutoBackup, false); }

  std::vector<std::string> steps;
  std::vector<std::string> backups;
};

TEST_F(GameTeardown, ShutdownRunsItsStepsInOrderAndLeavesTheGameMode) {
  gui.mode = CGuiManager::kModeGame;
  CGameInterface& game = GameInterface();
  game.inGame = true;
  HexCell cell{};
  game.selectedHexCell = &cell;
  game.selectionRegion = 3;
  game.gui = &gui;
  gui.pointerModes.targetingMode = 2;
  World().news.AddStatusLine(std::make_unique<CStatusLines>());

  gui.Shutdown();
  const std::vector<std::string> expected = {
      "ai, simulation and loader threads joined", "session marked ended", "music closed, timer stopped",
      "input objects released", "textures released",
      "interface selection and modes cleared", "log closed", "status lines and command queue emptied"};
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(gui.mode, CGuiManager::kModeMenu);
  EXPECT_FALSE(game.inGame) << "speed changes are no longer commands";
  EXPECT_EQ(game.selectedHexCell, nullptr);
  EXPECT_EQ(game.selectionRegion, 0);
  EXPECT_EQ(gui.pointerModes.targetingMode, 0);
  game.gui = nullptr;
  EXPECT_EQ(World().news.StatusLineCount(), 0);
}

TEST_F(GameTeardown, TheTitleBarOpensItsDepartmentOnTheCurrentTab) {
  CGameInterface& game = GameInterface();
  game.gameTab = 2;
  game.departmentOpen = false;
  game.departmentsOpened = 0;
  gui.OpenTitleBar(false);
  EXPECT_FALSE(game.departmentOpen);
  gui.OpenTitleBar(true);
  EXPECT_EQ(game.department, 4);
  EXPECT_TRUE(game.departmentOpen);
  EXPECT_EQ(game.departmentsOpened & (1u << 4), 1u << 4);
  EXPECT_EQ(game.gameTab, 2);
}

// Leaving reaches the program's shell, which owns the options file, the music and the menu.
TEST_F(GameTeardown, LeavingAGameIsTheProgramsRequest) {
  RecordingProgramRequests requests;
  gui.LeaveGame(false);
  gui.LeaveGame(true);
  EXPECT_EQ(requests.calls, (std::vector<std::string>{"LeaveGame", "LeaveGame(victory)"}));
}

// A thread that is slow to see its quit event keeps using what it reads; Shutdown returns only
// once every session thread has ended, however long that takes.
TEST_F(GameTeardown, ShutdownWaitsForEverySessionThreadToEnd) {
  std::atomic<int> finished{0};
  auto slowThread = [&finished](platform::ManualResetEvent& quit) {
    quit.Wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished.fetch_add(1);
  };
  gui.simulationQuit.Reset();
  gui.aiQuit.Reset();
  gui.simulationThread = std::thread(slowThread, std::ref(gui.simulationQuit));
  for (int i = 0; i < 3; ++i) gui.aiThreads.emplace_back(slowThread, std::ref(gui.aiQuit));

  gui.Shutdown();
  EXPECT_EQ(finished.load(), 4);
  EXPECT_FALSE(gui.simulationThread.joinable());
  EXPECT_TRUE(gui.aiThreads.empty());
}

TEST_F(GameTeardown, TheEditorBackupIsWrittenOncePerTenMinutes) {
  gui.mode = CGuiManager::kModeMapEditor;
  out.tick = 5000;
  gui.EnterMainMenu();  // stamps the clock
  out.tick = 5000 + 599'999;
  gui.AutoSave(false);
  EXPECT_TRUE(backups.empty());
  out.tick = 5000 + 600'000;
  gui.AutoSave(false);
  gui.AutoSave(false);  // twice within ten minutes writes once
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(backups[0].rfind("BACKUPS\\AUTOSAVE", 0), 0u);

  out.tick += 600'000;
  gui.AutoSave(true);  // a restart only moves the stamp
  out.tick += 1;
  gui.AutoSave(false);
  EXPECT_EQ(backups.size(), 1u);

  App().SetFlag(settings_bits::kMapeditNoAutoBackup, true);
  out.tick += 2 * 600'000;
  gui.AutoSave(false);
  EXPECT_EQ(backups.size(), 1u) << "\"MapeditNoAutoBackup\" keeps the editor from backups";
}

}  // namespace game_teardown_test
