// Every screen of content/ refreshed against the sample world, with the selections a game makes:
// each object resolves its binding bytes and ends in the common tail, whatever its file gave it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell_support/recording_gui_services.h"
#include "gui/gui_manager.h"
#include "gui/hap_files.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "support/sample_game.h"
#include "world/world.h"

namespace screen_content_refresh_test {

namespace fs = std::filesystem;

const fs::path kContent = VT_SOURCE_CONTENT_DIR;

TEST(ContentScreenRefresh, EveryScreenRefreshesAgainstTheSampleWorld) {
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  world.gameState.localSlot = 1;  // the player takes the first region, as a game start does
  world.localRegion = world.PlayerRegion(1);
  ASSERT_NE(world.localRegion, nullptr);

  ScreenList screens;
  screens.folder = (kContent / "HAPS").string() + "/";
  RecordingGuiServices out;
  CGuiManager gui;
  screens.host = &gui;
  gui.screens = &screens;
  gui.services = &out;
  CGameInterface ui(&screens);
  const GameInterfaceScope installed(ui);
  ui.gui = &gui;
  ui.world = &world;
  ui.selectedHexCell = world.map.Cell(world.map.CellCount() / 2);
  ui.hoveredHexCell = world.map.Cell(0);
  ui.focusRegion = 2;

  for (const auto& entry : fs::directory_iterator(kContent / "HAPS")) {
    if (entry.path().extension() != ".HAPX") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    CHap* screen = FindHap(screens, name);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->root, nullptr);
    const auto count = [&] {
      int objects = 0;
      ForEachStoredObject(*screen->root, [&](Cobjects&) { ++objects; });
      return objects;
    };
    gui.refreshAll = false;
    screen->RefreshContent();
    const int afterFirst = count();
    // A second refresh finds what the first left (the minimap hung into its host, the binding
    // slots) and changes nothing more.
    gui.refreshAll = false;
    screen->RefreshContent();
    EXPECT_EQ(count(), afterFirst);
    EXPECT_FALSE(gui.refreshAll);
  }
  gui.mapView.AttachMinimap(nullptr);  // the minimap goes back to the map view before the screens go
}

}  // namespace screen_content_refresh_test
