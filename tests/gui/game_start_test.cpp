// Starting a game from the game-start record: a scenario with its map loads and is set up as a new
// game, the chosen region becomes the local one and the in-game root screen opens; names are kept
// to 99 characters; a null scenario name fails after the reset.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "gui/game_start.h"
#include "gui_fixture.h"
#include "platform/app_settings.h"
#include "platform/message_pump.h"
#include "sim/game_files.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"
#include "world/region.h"
#include "world/hex_position.h"
#include "world/mapx_file.h"
#include "world/save_header.h"
#include "world/saved_game.h"
#include "world/saved_view.h"
#include "world/world.h"

namespace game_start_test {

const char kScenario[] =
    "defaultregion: 101\r\n"
    "&&MAP\r\nmapfile \"Demo\"\r\n"
    "&&WMDATA\r\ngdpcbase 800\r\n"
    "&&CVP 102\r\nregionname \"Borrowen\"\r\ngdpc 900\r\ntechlevel 35\r\nrefpopulation 1\r\n"
    "&&CVP 101\r\nregionname \"Aldmark\"\r\ngdpc 1000\r\ntechlevel 40\r\nrefpopulation 2\r\n"
    "&&REGIONINCL\r\n102\r\n101\r\n";

class GameStart : public GuiFixture {
 protected:
  GameStart() {
    CWorld mapSource;
    mapSource.Reset();
    mapSource.AllocateMap(12, 8, 0);
    HexCell& cell = *mapSource.map.CellAt(PackHexPosition(4, 4));
    cell.owner = 1;       // region id 101 in id form: the occupancy byte holds the hundreds
    cell.occupancy = 1;
    EXPECT_EQ(WriteMapxFile(mapSource, "Demo"), kResultOk);
    folder.Write("SCENARIO/Demo.Scenario", kScenario);
    world.Reset();
  }

  void NameGame(const std::string& name) {
    std::memset(world.mapInfo.mapName, 0, sizeof world.mapInfo.mapName);
    std::memcpy(world.mapInfo.mapName, name.data(), name.size());
  }

  TempFolder folder;
  ScopedCurrentFolder current{folder.path()};
  CWorld world;
};

TEST_F(GameStart, ANewGameLoadsTheScenarioSetsItUpAndOpensTheGameRoot) {
  RecordingScreen& gameRootScreen = AddScreen("GAM_ROOT");
  NameGame("Demo");
  world.mapInfo.player = 3;
  ASSERT_GE(StartGameFromSettings(world), 0);

  EXPECT_EQ(world.map.Width(), 12u);
  EXPECT_EQ(GuiManager().gameStartPlayer, 3);
  CRegion* chosen = world.FindRegionById(101);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(world.localRegion, chosen);
  EXPECT_NE(chosen->regionNumber, 0);
  EXPECT_EQ(world.map.CellAt(PackHexPosition(4, 4))->owner, chosen->regionNumber) << "owners become slots";

  GameInterface().inGame = false;
  gui.EnterGameScreens();
  EXPECT_EQ(gui.mode, CGuiManager::kModeGame);
  // From here a speed change is a command, which a network game's peers must hear of.
  EXPECT_TRUE(GameInterface().inGame);
  EXPECT_EQ(gui.currentRoot, gui.gameRoot);
  ASSERT_NE(gameRootScreen.root, nullptr);
  EXPECT_EQ(gameRootScreen.root->parent, gui.gameScreenParent);
  EXPECT_FLOAT_EQ(gui.mapView.zoom, 1.0f);
}

TEST_F(GameStart, HotSeatPlayersTakeTheirStartStepsInTurnAndOpenTheTitleBar) {
  NameGame("Demo");
  ASSERT_GE(StartGameFromSettings(world), 0);
  gui.EnterGameScreens();
  world.gameState.sessionKind = 1;
  const int first = world.FindRegionById(101)->regionNumber;
  const int second = world.FindRegionById(102)->regionNumber;
  ASSERT_LT(first, second);
  for (const int slot : {first, second}) world.PlayerRegion(slot)->status = region_status::kActiveHuman;

  EXPECT_FALSE(ShowGameStartStep(world, true, true)) << "another player's step follows";
  EXPECT_EQ(world.gameState.localSlot, first);
  EXPECT_NE(GameInterface().departmentsOpened & 0x10u, 0u) << "the title bar's department opened";
  EXPECT_FALSE(ShowGameStartStep(world, false, true));
  EXPECT_EQ(world.gameState.localSlot, second);
  EXPECT_TRUE(ShowGameStartStep(world, false, true)) << "none left";
  EXPECT_EQ(world.gameState.localSlot, 0);
}

TEST_F(GameStart, TheStartStepCentresTheMapOnTheLocalCapitalAtZoomOne) {
  NameGame("Demo");
  ASSERT_GE(StartGameFromSettings(world), 0);
  CRegion& local = *world.localRegion;
  local.working.capitalX = local.confirmed.capitalX = 5;
  local.working.capitalY = local.confirmed.capitalY = 3;
  GuiManager().mapView.zoom = 0.5f;
  EXPECT_TRUE(ShowGameStartStep(world, false, true));
  EXPECT_EQ(world.gameState.viewCentreColumn, 5);
  EXPECT_EQ(world.gameState.viewCentreRow, 3);
  EXPECT_FLOAT_EQ(GuiManager().mapView.zoom, 1.0f);

  // Without a capital the view stays where it is.
  local.working.capitalX = local.confirmed.capitalX = 0;
  local.working.capitalY = local.confirmed.capitalY = 0;
  world.gameState.viewCentreColumn = 2;
  world.gameState.viewCentreRow = 6;
  EXPECT_TRUE(ShowGameStartStep(world, false, true));
  EXPECT_EQ(world.gameState.viewCentreColumn, 2);
  EXPECT_EQ(world.gameState.viewCentreRow, 6);
}

TEST_F(GameStart, TheHostsStartKeepsAShortNameAndMarksTheGameStarted) {
  const std::string longName(120, 'x');
  EXPECT_LT(HostStartGame(world, longName.c_str(), 0, 1), 0) << "no such scenario";
  EXPECT_EQ(world.mapInfo.MapName(), std::string(99, 'x'));
  EXPECT_EQ(world.mapInfo.flags & map_info_flags::kStarted, 0u);

  ASSERT_GE(HostStartGame(world, "Demo", 0, 1), 0);
  EXPECT_EQ(world.mapInfo.flags & 0xD, 0xCu) << "started, and not a saved game";
}

TEST_F(GameStart, NamesAreCutTo99CharactersAndANullScenarioNameFailsAfterTheReset) {
  EXPECT_EQ(StoredName(std::string(120, 'n').c_str()), std::string(99, 'n'));
  EXPECT_EQ(StoredName(nullptr), "");

  world.AllocateMap(4, 4, 0);
  EXPECT_EQ(LoadScenarioFile(world, nullptr, scenario_load_mode::kSession, 1, false), kResultFail);
  EXPECT_EQ(world.map.Width(), 0u) << "the world was reset";

  SaveGameAs(world, std::string(120, 's').c_str(), false);  // an empty world writes nothing
  EXPECT_EQ(world.saveName, std::string(99, 's'));
}

// A game that does not load leaves the player in the menus with the lobby's message saying why, and
// one that loads clears it: a scenario naming a missing map, a saved game cut short.
TEST_F(GameStart, AGameThatDoesNotLoadSaysWhyAndTheNextOneLoads) {
  // The begin enters the game on the program's GUI manager.
  CGuiManager& program = GuiManager();
  // The scenario loads (its nations can be listed) but its map is missing: it cannot begin.
  folder.Write("SCENARIO/Lost.Scenario",
               "&&MAP\r\nmapfile \"Nowhere\"\r\n&&CVP 101\r\nregionname \"Aldmark\"\r\n&&REGIONINCL\r\n101\r\n");
  NameGame("Lost");
  EXPECT_LT(BeginAndEnterGame(world), 0);
  EXPECT_EQ(App().messageText,
            "The scenario \"Lost\" could not be loaded: its file or the map it names is missing or damaged.");
  EXPECT_EQ(program.mode, CGuiManager::kModeMenu);

  NameGame("Demo");
  ASSERT_GE(StartGameFromSettings(world), 0);
  EXPECT_EQ(App().messageText, "") << "a game that loads clears the message";
  ASSERT_EQ(WriteSavedGame(world, "Cut", folder.path().string() + "/"), kResultOk);
  const std::filesystem::path saved = folder.path() / "Cut.SAV";
  std::filesystem::resize_file(saved, std::filesystem::file_size(saved) / 2);
  NameSavedGameToLoad(world, "Cut");
  EXPECT_LT(BeginAndEnterGame(world), 0);
  EXPECT_EQ(App().messageText, "The saved game \"Cut\" could not be loaded: its file is missing or damaged.");
  EXPECT_EQ(program.mode, CGuiManager::kModeMenu);
  // A save whose parts lie where its header says but whose game part is damaged: the load clears the
  // world's map information, and the message still names the save, begun from the lobby or not.
  world.mapInfo.flags = 0;
  NameGame("Demo");
  ASSERT_GE(StartGameFromSettings(world), 0);
  ASSERT_EQ(WriteSavedGame(world, "Garbled", folder.path().string() + "/"), kResultOk);
  {
    std::fstream file(folder.path() / "Garbled.SAV", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(kSaveHeaderBlockSize + 64);
    const std::string noise(256, '\x5A');
    file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
  }
  for (const bool fromLobby : {true, false}) {
    App().messageText.clear();
    NameSavedGameToLoad(world, "Garbled");
    EXPECT_LT(fromLobby ? BeginAndEnterGame(world) : StartGameFromSettings(world), 0);
    EXPECT_EQ(App().messageText, "The saved game \"Garbled\" could not be loaded: its file is missing or damaged.");
  }
  EXPECT_EQ(program.mode, CGuiManager::kModeMenu);

  // The menus stay usable: the next game begins and is entered.
  world.mapInfo.flags = 0;
  NameGame("Demo");
  EXPECT_GE(BeginAndEnterGame(world), 0);
  platform::MainPump().Reset();
  EXPECT_EQ(program.mode, CGuiManager::kModeGame);
  EXPECT_EQ(App().messageText, "");
  program.mode = CGuiManager::kModeMenu;
}

// A saved game opens where its player left the view, scrolled and zoomed; a new game, and a save
// from before the view was kept (zeros where it lies), open on the capital at the zoom of 1.
TEST_F(GameStart, ALoadedGameOpensWhereItsViewWasLeft) {
  CGuiManager& program = GuiManager();
  CMapView& view = program.mapView;
  view.world = &world;
  // A map wider and taller than the map box, so that the view has room to move.
  {
    CWorld mapSource;
    mapSource.Reset();
    mapSource.AllocateMap(120, 80, 0);
    ASSERT_EQ(WriteMapxFile(mapSource, "Wide"), kResultOk);
    std::string scenario = kScenario;
    scenario.replace(scenario.find("\"Demo\""), 6, "\"Wide\"");
    folder.Write("SCENARIO/Wide.Scenario", scenario);
  }
  NameGame("Wide");
  ASSERT_GE(BeginAndEnterGame(world), 0);
  platform::MainPump().Reset();
  const SavedView opening = view.View();
  ASSERT_TRUE(opening.Present());
  view.minimumZoom = 0.25f;
  view.SetZoom(0.5f, true);
  view.CentreOnHex(PackHexPosition(70, 50));
  const SavedView left = view.View();
  ASSERT_NE(left.zoom, opening.zoom);
  ASSERT_TRUE(left.centreX != opening.centreX || left.centreY != opening.centreY) << "the view never moved";
  const std::filesystem::path saves = folder.path() / "Saves";
  ASSERT_EQ(WriteSavedGame(world, "Left", saves.string() + "/"), kResultOk);

  NameSavedGameToLoad(world, "Left");
  ASSERT_GE(BeginAndEnterGame(world, saves.string() + "/"), 0);
  platform::MainPump().Reset();
  EXPECT_FLOAT_EQ(view.zoom, left.zoom);
  EXPECT_FLOAT_EQ(view.View().centreX, left.centreX);
  EXPECT_FLOAT_EQ(view.View().centreY, left.centreY);

  // The same save without its view.
  std::fstream file(saves / "Left.SAV", std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(kSavedViewOffset);
  file.write(std::string(kSavedViewSize, '\0').data(), kSavedViewSize);
  file.close();
  NameSavedGameToLoad(world, "Left");
  ASSERT_GE(BeginAndEnterGame(world, saves.string() + "/"), 0);
  platform::MainPump().Reset();
  EXPECT_FLOAT_EQ(view.zoom, opening.zoom);
  EXPECT_FLOAT_EQ(view.View().centreX, opening.centreX);
  EXPECT_FLOAT_EQ(view.View().centreY, opening.centreY);

  // A new game after it.
  view.ShowView(left);
  NameGame("Wide");
  world.mapInfo.flags &= ~map_info_flags::kLoadSavedGame;
  ASSERT_GE(BeginAndEnterGame(world), 0);
  platform::MainPump().Reset();
  EXPECT_FLOAT_EQ(view.zoom, opening.zoom);
  EXPECT_FLOAT_EQ(view.View().centreX, opening.centreX);
  program.mode = CGuiManager::kModeMenu;
  view.world = nullptr;
}

TEST_F(GameStart, TheMapEditorLoadsARawMapAndSetsItUp) {
  world.sessionSettings.optionFlags = session_options::kFogOfWar;
  ASSERT_EQ(LoadScenarioFile(world, "Demo", scenario_load_mode::kRawMap, 1, true), kResultOk);
  EXPECT_EQ(world.map.Width(), 12u);
  EXPECT_EQ(world.sessionSettings.optionFlags & session_options::kFogOfWar, 0u);
}

}  // namespace game_start_test

namespace game_start_test {

// The government picked in the lobby is the local nation's on entering the game (its cost, by the
// people's support, is the simulation's); the choice is used once, so the next game keeps the
// scenario's own government.
TEST_F(GameStart, TheLobbysGovernmentIsTakenOnEnteringTheGameOnce) {
  CGuiManager& program = GuiManager();
  const auto enter = [&](uint8_t chosen) {
    GameInterface().chosenGovernment = chosen;
    world.mapInfo.flags = 0;
    NameGame("Demo");
    EXPECT_GE(BeginAndEnterGame(world), 0);
    platform::MainPump().Reset();
    program.mode = CGuiManager::kModeMenu;
    EXPECT_EQ(GameInterface().chosenGovernment, 0) << "the choice is used up";
    return static_cast<int>(world.FindRegionById(101)->govType);
  };
  const int asScenario = enter(0);
  ASSERT_NE(asScenario, 7);
  EXPECT_EQ(enter(7), 7);
  EXPECT_EQ(enter(0), asScenario);
}

// The lobby shows the scenario it loaded, and the player's choices over it (here the nation) are
// the game's: beginning it reads the scenario again for its fresh set-up, without
// taking back the scenario's own settings. A game begun with no scenario shown starts as its file
// says.
TEST_F(GameStart, TheLobbysChoicesOverTheScenarioItShowsStayTheGamesOwn) {
  AddScreen("GAM_ROOT");
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "the game shown" : "nothing shown");
    world.Reset();
    if (shown) ASSERT_GE(HostStartGame(world, "Demo", 0, 0), 0);
    world.sessionSettings.defaultRegion = 102;
    NameGame("Demo");
    ASSERT_GE(BeginAndEnterGame(world), 0);
    EXPECT_EQ(world.localRegion->regionId, shown ? 102u : 101u);
  }
}

}  // namespace game_start_test
