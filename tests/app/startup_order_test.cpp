/*
 * Drives start-up, the entry into the menus, shutdown and a whole WinMain run against services
 * that write down the calls made on them as text, then compares that text with expected lists. The
 * fixture supplies the services object and the shared App, Shell, Platform and GuiManager state. A
 * test first sets flags, forced results or queued messages, then runs one stage and reads both the
 * recorded calls and the state left behind. Comparing a complete list catches an added or missing
 * call as well as a swapped one, so a deliberate change to a stage's calls needs its list changed
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app_settings.h"
#include "app/application.h"
#include "gui/platform_object.h"
#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "net/net_stage.h"
#include "platform/message_pump.h"
#include "shell_support/shell_fixture.h"

namespace startup_order_test {

using Calls = std::vector<std::string>;

// Adds nothing to the shell fixture; it only gives these tests their own suite name.
class StartupOrder : public ShellFixture {};

// The calls of an initialisation with the fixture's settings untouched. Arguments are part of the
// text, so a changed argument fails like a changed order. No BeginTimerPeriod stands here; it
// appears once a timer period is set, as the next test shows.
const Calls kInitCalls = {
    "SetGameFloatMode",
    "TickCount",
    "SeedRandom(0)",
    "OsVersion",
    "DisableAccessibilityHotKeys",
    "MakeProgramFolderCurrent",
    "CreateUserGameFolder",
    "InitGraphics(1)",
    "SetDeviceCursorMode(1)",
    "InitSound",
    "LoadFonts",
    "CreateWorld",
    "CreateNetwork",
    "LoadOptionsFile",
    "SetUpSessionFromOptions",
    "LoadTableFile(Variables, 1, null, .INI, 5)",
    "LoadTableFile(Styles, 0, null, null, 0)",
    "LoadTableFile(Hotkeys, 0, null, null, 0)",
    "LoadTableFile(LocalText-GUI, 1, null, null, 0)",
    "LoadTableFile(Tipofday, 1, null, null, 0)",
    "LoadTableFile(LocalText-START, 1, null, null, 0)",
    "CreateFolder(/users/player/Vantrell Kelvane/Savegame\\)",
    "ApplyVolumes",
    "RegisterSessionNotifications",
};

TEST_F(StartupOrder, InitialisationRunsInItsFixedOrder) {
  EXPECT_EQ(InitApplication(App(), services), kResultOk);
  EXPECT_EQ(services.calls, kInitCalls);
  EXPECT_EQ(Shell().saveFolder, "/users/player/Vantrell Kelvane/Savegame\\");
  // Major version times ten plus minor: 61 is 6.1, as 50 below is 5.0.
  EXPECT_EQ(Shell().osVersion, 61);
  // Initialisation alone brings no screen up; the state moves to 3 or 1 only in StartAfterInit.
  EXPECT_EQ(Platform().screenState, 0);
}

TEST_F(StartupOrder, SettingsAndFlagsShapeTheInitialisation) {
  CApp& app = App();
  app.timerPeriod = 5;
  app.SetFlag(settings_bits::kNosoundinit, true);
  app.SetFlag(settings_bits::kUseWindowed, true);
  app.SetFlag(settings_bits::kUseHWCursor, true);
  app.saveGamePath = "D:\\Saves\\";
  // Goes together with saveGamePath: with both set, the save folder is the given path and not the
  // one under the user's folder that kInitCalls shows.
  Options().saveGameLocation = 1;
  services.osVersion = 50;
  GuiManager().loggingFlag = 1;
  GuiManager().translationCheckFlag = 1;
  GuiManager().autoStart = 1;

  ASSERT_EQ(InitApplication(app, services), kResultOk);
  const Calls& calls = services.calls;
  // Gives the index of the first matching call. A call that was not recorded gives calls.size(),
  // which is larger than the index of any recorded one.
  auto at = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
  // Tests for the very next position, since the timer period has to follow the floating-point mode
  // directly and not merely come later.
  EXPECT_EQ(at("BeginTimerPeriod(5)"), at("SetGameFloatMode") + 1);
  EXPECT_TRUE(services.Called("InitGraphics(0)"));
  EXPECT_TRUE(services.Called("SetDeviceCursorMode(0)"));
  EXPECT_FALSE(services.Called("InitSound"));
  EXPECT_FALSE(services.Called("RegisterSessionNotifications"));  // version 5.0 has no notifications
  EXPECT_EQ(Shell().saveFolder, "D:\\Saves\\");                    // the setting's folder, as it stands
  EXPECT_LT(at("ApplyVolumes"), at("SetLoggingOptions"));
  // The log lies in the save folder, so its name can only be built once that folder has been
  // chosen. It is opened just before the last call, the loading of the screens to be checked.
  EXPECT_EQ(calls[calls.size() - 2], "StartLog(D:\\Saves\\LOG-TRANS-CHECK.log)");
  EXPECT_EQ(calls.back(), "LoadAllScreensForTranslationCheck");
  EXPECT_EQ(GuiManager().autoStart, 0);
}

TEST_F(StartupOrder, FailedGraphicsDeviceEndsStartUpAtOnce) {
  // The call is still recorded when its result is forced, which is why it can be looked for as the
  // last entry.
  services.SetResult("InitGraphics", kResultFail);
  EXPECT_EQ(InitApplication(App(), services), kResultFail);
  EXPECT_EQ(services.calls.back(), "InitGraphics(1)");

  // Clear empties the recorded calls but keeps the forced result, so the graphics device fails in
  // the WinMain run as well.
  services.Clear();
  EXPECT_EQ(WinMain(services, "-window"), kResultFail);
  const Calls expected = {"InitPlatform(Vantrell Kelvane, 6)",
                          "LoadSettings(Software\\Quenmoor\\Vantrell Kelvane)", "InitComponentModel"};
  // Stops the test before begin() + 3 could run past the end of a shorter list.
  ASSERT_GE(services.calls.size(), expected.size());
  EXPECT_EQ(Calls(services.calls.begin(), services.calls.begin() + 3), expected);
  EXPECT_EQ(services.calls.back(), "InitGraphics(0)");  // "-window" was read before the device
  // A failed initialisation leaves WinMain before its closing steps: the settings are not written
  // back and the graphics are not shut down.
  EXPECT_FALSE(services.Called("SaveSettings(Software\\Quenmoor\\Vantrell Kelvane)"));
  EXPECT_FALSE(services.Called("ShutdownGraphics"));
}

TEST_F(StartupOrder, GameShellStartsWithSplashMusicAndMenu) {
  // Runs without InitApplication before it, so the list holds only this stage's own calls.
  StartAfterInit(services);
  const Calls expected = {"HideCursor",      "ShowSplashScreens",   "ReloadGraphics", "PlayIntroMusic",
                          "SetArrowCursor",  "ShowGameScreen",      "OpenMenuFrame",  "SetWindowTimer(1, 250)",
                          "ShowMenuRoot(0)", "PumpPendingMessages", "ShowMenuRoot(1)"};
  // The pending messages are pumped between the two ShowMenuRoot calls. A message queued earlier
  // is therefore handled while the start screens are still being set up, which the whole-run test
  // below relies on.
  EXPECT_EQ(services.calls, expected);
  EXPECT_EQ(Platform().screenState, 3);
  EXPECT_EQ(GuiManager().mode, CGuiManager::kModeMenu);
  EXPECT_EQ(GuiManager().startScreensReady, 1);
}

TEST_F(StartupOrder, MapEditorStartsWithoutSplashOrMusic) {
  GuiManager().mapEditorFlag = 1;
  StartAfterInit(services);
  const Calls expected = {"HideCursor",
                          "ReloadGraphics",
                          "SetArrowCursor",
                          "ShowGameScreen",
                          "LoadScenarioFile(MapEditor, 3, 1)",
                          "SelectMapEditorRegion",
                          "StartGameSession",
                          "ShowMapEditorRoot",
                          "EnterMainMenu"};
  EXPECT_EQ(services.calls, expected);
  // The editor ends in screen state 1, where the game's menu ends in 3; input reaches the GUI
  // manager in both.
  EXPECT_EQ(Platform().screenState, 1);
  EXPECT_EQ(GuiManager().mode, CGuiManager::kModeMapEditor);
  EXPECT_EQ(GuiManager().gameStartPlayer, 2);
  EXPECT_EQ(NetStage().sessionName, "MapEditor");
}

TEST_F(StartupOrder, NetworkRoleSkipsSplashAndMenuFrameAndJoins) {
  GuiManager().networkRole = 2;
  StartAfterInit(services);
  EXPECT_FALSE(services.Called("ShowSplashScreens"));
  EXPECT_FALSE(services.Called("OpenMenuFrame"));
  EXPECT_TRUE(services.Called("PlayIntroMusic"));
  EXPECT_EQ(services.calls.back(), "HostOrJoinFromCommandLine");
}

TEST_F(StartupOrder, RefusedSplashScreensRequestTheQuit) {
  // Stands for a refusal by the splash screens. HideCursor and ShowSplashScreens take entries 0
  // and 1, so the reaction must begin at entry 2.
  services.SetResult("ShowSplashScreens", -1);
  StartAfterInit(services);
  const Calls& calls = services.calls;
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[2], "CloseMusicStream");
  EXPECT_EQ(calls[3], "PostClose");
}

TEST_F(StartupOrder, ShutdownRunsInItsFixedOrder) {
  // The period is ended with the same number it was begun with, and only after everything else has
  // been released.
  App().timerPeriod = 2;
  ShutdownApplication(App(), services);
  const Calls expected = {"StopSoundWorker", "FreeSounds",      "ShutdownSound",    "CloseNetwork",
                          "ShutdownGraphics", "FreeTextureList", "EndTimerPeriod(2)"};
  EXPECT_EQ(services.calls, expected);

  services.Clear();
  // Without sound initialisation the worker and the device have nothing to stop, so those two
  // calls drop out while FreeSounds stays. A period of 0 was not begun and is not ended.
  App().SetFlag(settings_bits::kNosoundinit, true);
  App().timerPeriod = 0;
  ShutdownApplication(App(), services);
  const Calls withoutSound = {"FreeSounds", "CloseNetwork", "ShutdownGraphics", "FreeTextureList"};
  EXPECT_EQ(services.calls, withoutSound);
}

// A whole run: the window is closed while the start screens still pump their messages. The quit
// that the close leads to must survive that pump and end the main loop; then shutdown, COM and the
// settings save follow in order.
TEST_F(StartupOrder, WholeRunClosesDownInOrderAndSavesSettings) {
  // Queued before the program starts, so it waits until the first pump, the one between the two
  // menu calls.
  platform::MainPump().Post(WM_CLOSE);
  EXPECT_EQ(WinMain(services, ""), 0);
  // Names drops the arguments, so PostQuit(0) is found as PostQuit.
  Calls names = services.Names();
  auto at = [&](const std::string& name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
  const Calls destroyOrder = {"ClearWorldTablePointers", "SetGameSpeed",   "ShutdownGui", "SaveOptionsFile",
                              "SetArrowCursor",          "UnregisterSessionNotifications", "PostQuit"};
  size_t first = at("ClearWorldTablePointers");
  // Also catches a missing first call: its index would then be names.size(), and the sum could not
  // be smaller than that. The range below therefore stays inside the list.
  ASSERT_LT(first + destroyOrder.size(), names.size());
  EXPECT_EQ(Calls(names.begin() + first, names.begin() + first + destroyOrder.size()), destroyOrder);
  const Calls& calls = services.calls;
  auto menuShown = std::find(calls.begin(), calls.end(), "ShowMenuRoot(1)") - calls.begin();
  // One index comes from names and the other from calls; they can be compared because both lists
  // hold one entry per call in the same order.
  EXPECT_LT(at("PostQuit"), menuShown);  // the close arrived during the pending-message pump
  const Calls tail = {"StopSoundWorker", "FreeSounds", "ShutdownSound", "CloseNetwork", "ShutdownGraphics",
                      "FreeTextureList", "UninitComponentModel", "SaveSettings"};
  ASSERT_GE(names.size(), tail.size());
  EXPECT_EQ(Calls(names.end() - tail.size(), names.end()), tail);
  // Nothing here sets an updater path or the update flag, so the settings save stays the last
  // call.
  EXPECT_FALSE(services.Called("StartUpdater"));
}

TEST_F(StartupOrder, DownloadedUpdaterStartsAfterTheSettingsAreSaved) {
  Shell().updaterPath = "/tmp/DODOR-Update.exe";
  // Takes the place of a real download: the path and this flag together are what the end of
  // WinMain acts on.
  App().updateFlags = kUpdateFlagStartUpdater;
  platform::MainPump().Post(WM_CLOSE);
  // The settings load is recorded only, so the update flag set above survives it.
  WinMain(services, "");
  Calls names = services.Names();
  ASSERT_GE(names.size(), 2u);
  // Saving comes first so that the settings are already written when the updater begins its work.
  EXPECT_EQ(names[names.size() - 2], "SaveSettings");
  EXPECT_EQ(services.calls.back(), "StartUpdater(/tmp/DODOR-Update.exe)");
}

}  // namespace startup_order_test
