/*
 * Brings the process up, picks what the user first sees, and takes it down again. WinMain loads
 * the stored settings, lets the command line overwrite them, and passes the result to
 * InitApplication. StartAfterInit then opens either the menu or the map editor, and RunMainLoop
 * runs until the quit message. The steps pass data to each other through the shared objects behind
 * App(), GuiManager() and Shell(), so their order matters: a folder, flag or option must be set
 * before the step that reads it.
 */
#include "app/application.h"

#include "app/command_line.h"
#include "app/shell_services.h"
#include "data/data_sections.h"
#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/platform_object.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "platform/message_pump.h"
#include "sim/game_files.h"

ShellState& Shell() {
  static ShellState state;
  return state;
}

int WinMain(ShellServices& services, std::string_view commandLine) {
  CApp& app = App();
  // The procedure holds services by reference, so services must outlive every message the pump
  // dispatches.
  platform::MainPump().SetProcedure(
      [&services](const WindowMessage& message) { return MainWndProc(services, message); });
  services.InitPlatform(kApplicationGuid, kProgramTitle, 6);
  services.LoadSettings(kSettingsKeyPath);
  services.InitComponentModel();
  // Runs after LoadSettings so that a switch wins over the stored value, and before
  // InitApplication, which reads the windowed flag.
  ParseCommandLine(commandLine, app, GuiManager(), NetStage());
  // A failed start must not look like a clean exit to whoever started the program.
  const ResultCode initResult = InitApplication(app, services);
  if (initResult != kResultOk) return initResult;
  StartAfterInit(services);
  int exitCode = RunMainLoop(services);
  ShutdownApplication(app, services);
  services.UninitComponentModel();
  services.SaveSettings(kSettingsKeyPath);
  // Started last, once the settings are saved. One bit is tested: updateFlags 12 (8 + 4) starts
  // the updater, 4 does not.
  if (app.updateFlags & kUpdateFlagStartUpdater) services.StartUpdater(Shell().updaterPath);
  return exitCode;
}

// Needs userGameFolder to be set already. File names are appended to saveFolder without a
// separator, so saveGamePath must bring its own.
void UseSaveLocation(const CApp& app, ShellServices& services, int location) {
  ShellState& shell = Shell();
  if (location == 1) {
    shell.saveFolder = app.saveGamePath;
    return;
  }
  shell.saveFolder = shell.userGameFolder + "Savegame\\";
  services.CreateFolder(shell.saveFolder);
}

void LoadStartUpTables(ShellServices& services) {
  // "Variables" starts inside its localised-text section, without a section line.
  services.LoadTableFile("Variables", true, nullptr, ".INI", section_slot::kLocalize);
  services.LoadTableFile("Styles", false, nullptr, nullptr, 0);
  services.LoadTableFile("Hotkeys", false, nullptr, nullptr, 0);
  services.LoadTableFile("LocalText-GUI", true, nullptr, nullptr, 0);
  services.LoadTableFile("Tipofday", true, nullptr, nullptr, 0);
  services.LoadTableFile("LocalText-START", true, nullptr, nullptr, 0);
}

ResultCode InitApplication(CApp& app, ShellServices& services) {
  CPlatform& platformObject = Platform();
  CGuiManager& gui = GuiManager();
  ShellState& shell = Shell();

  platformObject.screenState = 0;
  platformObject.savedFloatMode = services.SetGameFloatMode();
  // ShutdownApplication ends the period with the same value, so timerPeriod must not change in
  // between.
  if (app.timerPeriod != 0) services.BeginTimerPeriod(app.timerPeriod);
  services.SeedRandom(services.TickCount());
  shell.osVersion = services.OsVersion();
  services.DisableAccessibilityHotKeys();
  services.MakeProgramFolderCurrent();
  shell.userGameFolder = services.CreateUserGameFolder();

  // The one step whose failure ends the start; it comes before the sounds, fonts, world and
  // network are created.
  if (services.InitGraphics(!app.Flag(settings_bits::kUseWindowed)) != kResultOk) return kResultFail;
  services.SetDeviceCursorMode(!app.Flag(settings_bits::kUseHWCursor));
  if (!app.Flag(settings_bits::kNosoundinit)) services.InitSound();
  services.LoadFonts();
  services.CreateWorld();
  services.CreateNetwork();
  services.LoadOptionsFile();
  // The lobby's first opening shows the options' settings, as every later one does.
  services.SetUpSessionFromOptions();

  LoadStartUpTables(services);

  // Options() holds the player's choice only after LoadOptionsFile above.
  UseSaveLocation(app, services, Options().saveGameLocation);
  services.ApplyVolumes();
  // Version 5.0 is stored as 50 and is left out; 5.1 is 51 and registers.
  if (shell.osVersion > 50) services.RegisterSessionNotifications();

  gui.autoStart = 0;
  if (gui.loggingFlag) services.SetLoggingOptions();
  if (gui.translationCheckFlag) {
    // saveFolder must be chosen by now, as the log is written there.
    services.StartLog(shell.saveFolder + "LOG-TRANS-CHECK.log");
    services.LoadAllScreensForTranslationCheck();
  }
  return kResultOk;
}

void StartAfterInit(ShellServices& services) {
  CGuiManager& gui = GuiManager();
  services.HideCursor();
  if (!gui.networkRole && !gui.mapEditorFlag) {
    // RequestQuit merely posts the close, so the rest of the start still runs.
    if (services.ShowSplashScreens() < 0) RequestQuit(services);
  }
  services.ReloadGraphics();
  if (!gui.mapEditorFlag) services.PlayIntroMusic();
  gui.startScreensReady = 1;
  services.SetArrowCursor();
  if (gui.mapEditorFlag) {
    StartMapEditor(services);
  } else {
    StartGameShell(services);
  }
}

void StartGameShell(ShellServices& services) {
  CGuiManager& gui = GuiManager();
  gui.mode = CGuiManager::kModeMenu;
  services.ShowGameScreen();
  if (!gui.networkRole) services.OpenMenuFrame();
  services.SetWindowTimer(kInterfaceTimerId, kInterfaceTimerMs);
  services.ShowMenuRoot(false);
  services.PumpPendingMessages();
  services.ShowMenuRoot(true);
  Platform().screenState = 3;
  // Comes last, when the menu root and screen state are in place; a network role skips the menu
  // frame above.
  if (gui.networkRole) services.HostOrJoinFromCommandLine();
}

void StartMapEditor(ShellServices& services) {
  CGuiManager& gui = GuiManager();
  gui.mode = CGuiManager::kModeMapEditor;
  services.ShowGameScreen();
  gui.gameStartPlayer = 2;
  // ReloadMapEditor reads the scenario name back from here.
  NetStage().sessionName = "MapEditor";
  services.LoadScenarioFile("MapEditor", 3, 1);
  services.SelectMapEditorRegion();
  services.StartGameSession();
  services.ShowMapEditorRoot();
  Platform().screenState = 1;
  services.EnterMainMenu();
}

void ReloadMapEditor(ShellServices& services) {
  CGuiManager& gui = GuiManager();
  // The session threads must have ended before the scenario they work on is replaced.
  gui.JoinSessionThreads();
  gui.ResetInterfaceState();
  gui.mapEditor.pickedUnit = nullptr;
  services.LoadScenarioFile(NetStage().sessionName.c_str(), scenario_load_mode::kRawMap, 1);
  services.SelectMapEditorRegion();
  services.StartGameSession();
}

void RequestQuit(ShellServices& services) {
  services.CloseMusicStream();
  services.PostClose();
}

// Undoes InitApplication. The sound worker stops before the sounds are freed, and the sound system
// closes after that. The kNosoundinit flag must still be as it was at the start, or sound would be
// shut down without having been initialised.
void ShutdownApplication(CApp& app, ShellServices& services) {
  bool soundInitialised = !app.Flag(settings_bits::kNosoundinit);
  if (soundInitialised) services.StopSoundWorker();
  services.FreeSounds();
  if (soundInitialised) services.ShutdownSound();
  services.CloseNetwork();
  services.ShutdownGraphics();
  services.FreeTextureList();
  if (app.timerPeriod != 0) services.EndTimerPeriod(app.timerPeriod);
}
