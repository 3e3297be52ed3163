/*
 * Passes the screens' requests on to the program's free functions. Those that need shell services
 * create them for the length of the call, so the object itself keeps no state between requests.
 * The leading :: is needed where a method has the same name as the function it calls, as the
 * method would otherwise hide it.
 */
#include "app/program_shell_requests.h"

#include "app/application.h"
#include "app/leave_game.h"
#include "app/subsystem_shell_services.h"
#include "app/updater_download.h"
#include "gui/gui_manager.h"
#include "platform/app_settings.h"
#include "platform/shell_open.h"

namespace {

class ShellRequests final : public ProgramRequests {
 public:
  void RequestQuit() override {
    SubsystemShellServices shell;
    ::RequestQuit(shell);
  }
  void LeaveGame(bool victory) override {
    SubsystemShellServices shell;
    ::LeaveGame(GuiManager(), shell, victory);
  }
  void SaveOptionsFile() override { SubsystemShellServices().SaveOptionsFile(); }
  void ReloadEditorMap() override {
    SubsystemShellServices shell;
    ReloadMapEditor(shell);
  }
  void StartMapEditor() override {
    SubsystemShellServices shell;
    // The flag is set and the music stream closed first, so the editor starts with both already
    // done.
    GuiManager().mapEditorFlag = 1;
    shell.CloseMusicStream();
    ::StartMapEditor(shell);
  }
  ResultCode LoadSavedGame(const std::string& name) override {
    SubsystemShellServices shell;
    return StartGameFromLobby(GuiManager(), shell, name.c_str());
  }
  void DownloadUpdate() override { ::DownloadUpdate(App()); }
  void OpenLink(const std::string& link) override { platform::OpenLink(link); }
  void UseSaveLocation(int location) override {
    SubsystemShellServices shell;
    ::UseSaveLocation(App(), shell, location);
  }
};

}  // namespace

ProgramRequests& ProgramShellRequests() {
  static ShellRequests requests;
  return requests;
}
