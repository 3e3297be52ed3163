#pragma once
// What the screens' actions ask of the program around them: quitting, leaving a running game, the
// options file, loading a saved game, the updater and an outside link. The program's requests go
// to the shell (ProgramShellRequests in app/); until one is installed, and in tests that install
// none, requests do nothing and a load fails.
#include <string>

#include "platform/result_codes.h"

class ProgramRequests {
 public:
  virtual ~ProgramRequests() = default;
  // The music stops and the main window is asked to close.
  virtual void RequestQuit() = 0;
  // Leaves the running game for the menu, or for the victory screen.
  virtual void LeaveGame(bool victory) = 0;
  // Writes the player's options under the application's options-file name.
  virtual void SaveOptionsFile() = 0;
  // The map editor loads its scenario afresh (its session stopped and started again around the
  // load), dropping every change made since the map was last written.
  virtual void ReloadEditorMap() = 0;
  // Leaves the main menu for the map editor, which then runs as when the program was started with
  // "-mapedit" (leaving it ends the program).
  virtual void StartMapEditor() = 0;
  // Loads a saved game by name from the save folder, ending a running game first; negative on
  // failure.
  virtual ResultCode LoadSavedGame(const std::string& name) = 0;
  // Fetches the updater (the program quits afterwards on the caller's request).
  virtual void DownloadUpdate() = 0;
  // Opens a web address or a file with the desktop's default program.
  virtual void OpenLink(const std::string& link) = 0;
  // Saved games go where "savegameloc:" says: 1 the "SaveGame Path" setting's folder, otherwise the
  // "Savegame\\" folder of the user's game folder.
  virtual void UseSaveLocation(int location) = 0;
};

ProgramRequests& InstalledProgramRequests();
void InstallProgramRequests(ProgramRequests& requests);
