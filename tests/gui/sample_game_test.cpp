// A new game on the project's sample world, as the menu's new-game start runs it: the scenario and
// its map load and are set up, the game screens open, and the game saved at once loads into a fresh
// world with the same world digest.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/game_start.h"
#include "gui_fixture.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/saved_game.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace {

class SampleGame : public GuiFixture {
 protected:
  SampleGame() {
    world.Reset();
    const std::string name = "Marrowsea";
    std::memset(world.mapInfo.mapName, 0, sizeof world.mapInfo.mapName);
    std::memcpy(world.mapInfo.mapName, name.data(), name.size());
  }

  std::string SaveFolder() const { return saves.path().string() + "/"; }

  ScopedCurrentFolder content{VT_SOURCE_CONTENT_DIR};
  TempFolder saves;
  CWorld world;
};

TEST_F(SampleGame, ANewGameStartsEntersTheGameScreensAndItsSaveLoadsEqual) {
  RecordingScreen& gameRoot = AddScreen("GAM_ROOT");
  ASSERT_GE(StartGameFromSettings(world), 0);
  EXPECT_EQ(world.map.Width(), 64u);
  EXPECT_EQ(world.map.Height(), 40u);
  ASSERT_NE(world.localRegion, nullptr);
  EXPECT_EQ(world.localRegion->regionId, 10) << "the scenario's default region";
  EXPECT_EQ(world.HighestSlot(), 7);

  gui.EnterGameScreens();
  EXPECT_EQ(gui.mode, CGuiManager::kModeGame);
  ASSERT_NE(gameRoot.root, nullptr);

  ASSERT_EQ(WriteSavedGame(world, "Sample", SaveFolder()), kResultOk);
  CWorld loaded;
  loaded.Reset();
  ASSERT_EQ(LoadSavedGame(loaded, "Sample", SaveFolder()), kResultOk);
  EXPECT_EQ(FirstDifference(BuildWorldDigest(world), BuildWorldDigest(loaded)), "");
}

}  // namespace
