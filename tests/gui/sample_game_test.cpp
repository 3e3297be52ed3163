// A new game on the project's sample world, as the menu's new-game start runs it: the scenario and
// its map load and are set up, the game screens open, and the game saved at once loads into a fresh
// world with the same world digest; the started session dues commands a whole tick window ahead.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/game_options.h"
#include "gfx/texture.h"
#include "gui/game_start.h"
#include "gui/session_settings_message.h"
#include "gui_fixture.h"
#include "platform/message_pump.h"
#include "sim/game_session.h"
#include "sim/saved_game_load.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/command_clock.h"
#include "world/game_command.h"
#include "world/saved_game.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace sample_game_test {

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

  gui.mapView.world = &world;
  gui.EnterGameScreens();
  EXPECT_EQ(gui.mode, CGuiManager::kModeGame);
  ASSERT_NE(gameRoot.root, nullptr);
  // The minimap's picture is drawn from the set-up map (the scenario's map loaded with region ids
  // for owners): the local capital's hex in the local region's colour.
  const Texture* minimap = *gui.mapView.minimapTextures.PictureSlot();
  ASSERT_NE(minimap, nullptr);
  const TextureLevel& level = minimap->DeviceTex()->Level(0);
  const RegionState& capital = world.localRegion->confirmed;
  const uint32_t column = static_cast<uint32_t>(capital.capitalX), row = static_cast<uint32_t>(capital.capitalY);
  const uint32_t x = column * 4, y = row * 4 + ((column & 1) ? 2 : 0);  // 4 pixels a hex, odd columns lower
  EXPECT_EQ(level.Pixels()[y * level.width + x], world.localRegion->regionColor | 0xFF000000u);
  gui.mapView.minimapTextures.Release();

  ASSERT_EQ(WriteSavedGame(world, "Sample", SaveFolder()), kResultOk);
  CWorld loaded;
  loaded.Reset();
  ASSERT_EQ(LoadSavedGame(loaded, "Sample", SaveFolder()), kResultOk);
  // A saved game carries no map information: the session that loads it holds it.
  loaded.mapInfo = world.mapInfo;
  EXPECT_EQ(FirstDifference(BuildWorldDigest(world), BuildWorldDigest(loaded)), "");
}

TEST_F(SampleGame, TheStartedSessionDuesEveryCommandTheSessionsTickWindowAhead) {
  // As the menu's new-game action does: the settings from the options, then the game from them.
  InitSessionSettingsMessage(world.sessionSettings, Options(), false, [] { return 7u; });
  ASSERT_EQ(world.sessionSettings.tickWindow, kDefaultTickWindow);
  ASSERT_GE(BeginGame(world, false).result, 0);
  platform::MainPump().Reset();

  EXPECT_EQ(world.gameState.tickWindow, kDefaultTickWindow);
  EXPECT_EQ(world.gameState.sessionKind, world.sessionSettings.sessionKind);
  EXPECT_EQ(world.gameState.turnType, world.sessionSettings.turnType);
  EXPECT_EQ(CGameCommand::InitLocal(world, 128)->rec.dueTick, LoadCurrentTick(world) + kDefaultTickWindow);
}

}  // namespace sample_game_test
