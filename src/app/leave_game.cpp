/*
 * Takes the program from a running game back to the menu, or into another saved game. Both paths
 * stop the game's speed and reset the interface before the session is shut down.
 */
#include "app/leave_game.h"

#include "app/application.h"
#include "gui/platform_object.h"
#include "app/shell_services.h"
#include "gui/gui_manager.h"
#include "platform/app_settings.h"
#include "sim/game_files.h"
#include "sim/saved_game_load.h"
#include "world/game_speed.h"
#include "world/world_instance.h"

namespace {
constexpr int kScreenStateModal = 0;
constexpr int kScreenStateMapEditor = 1;
constexpr int kScreenStateShell = 3;
constexpr uint32_t kWindowTimer = 1;
constexpr uint32_t kWindowTimerMs = 250;
}  // namespace

void ResetGameInterface(CGuiManager& gui, ShellServices& services) {
  services.SetGameSpeed(0);
  gui.ResetInterfaceState();
}

void LeaveGame(CGuiManager& gui, ShellServices& services, bool victory) {
  gui.ClosePopups();
  App().messageText.clear();  // the game's last word (a failed save) stays with the game
  ResetGameInterface(gui, services);
  SetGameSpeed(World(), 0, true);

  CPlatform& platform = Platform();
  // This state lasts for a single frame; the teardown below runs under the modal one.
  platform.screenState = kScreenStateMapEditor;
  services.UpdateFrame();
  platform.screenState = kScreenStateModal;

  gui.Shutdown();
  // Must be tested before mode is set to the menu below.
  if (gui.mode != CGuiManager::kModeMapEditor) services.SaveOptionsFile();
  platform.keyOrClick = false;
  services.ReloadGraphics();
  if (!victory) services.PlayIntroMusic();

  platform.screenState = kScreenStateShell;
  services.SetArrowCursor();
  gui.mode = CGuiManager::kModeMenu;
  services.ShowGameScreen();
  if (gui.networkRole == 0) services.OpenMenuFrame();
  services.SetWindowTimer(kWindowTimer, kWindowTimerMs);

  // A victory returns before CloseGame, so the game is not closed here and the network or editor
  // quit is not reached.
  if (victory) {
    gui.OpenScreen("VICTORY", gui.menuScreenParent);
    gui.ShowRoot(gui.menuRoot);
    return;
  }
  gui.CloseGame();
  gui.ShowRoot(gui.menuRoot);
  if (gui.networkRole != 0 || gui.mapEditorFlag) RequestQuit(services);
}

ResultCode StartGameFromLobby(CGuiManager& gui, ShellServices& services, const char* name, std::string_view folder) {
  // Copied before the teardown, so name need not survive it; folder is a view and must.
  const std::string stored = StoredName(name);
  if (gui.mode == CGuiManager::kModeGame) {
    ResetGameInterface(gui, services);
    SetGameSpeed(World(), 0, true);
    gui.Shutdown();
    gui.CloseGame();
    services.SaveOptionsFile();
  }
  return LoadSavedGame(World(), stored, folder);
}
