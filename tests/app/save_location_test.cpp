// The save folder follows "savegameloc:": the "SaveGame Path" setting, or the user's game folder's
// "Savegame\" folder, made when missing. Switched there and back, it is where it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "platform/app_settings.h"
#include "shell_support/recording_shell_services.h"

namespace save_location_test {

TEST(SaveLocation, SwitchedThereAndBackTheFolderIsAsBefore) {
  ShellState& shell = Shell();
  const ShellState saved = shell;
  CApp app;
  app.saveGamePath = "D:\\Saves\\";
  shell.userGameFolder = "/home/player/games/";
  RecordingShellServices services;

  UseSaveLocation(app, services, 0);
  const std::string usual = shell.saveFolder;
  EXPECT_EQ(usual, "/home/player/games/Savegame\\");
  UseSaveLocation(app, services, 1);
  EXPECT_EQ(shell.saveFolder, "D:\\Saves\\");
  UseSaveLocation(app, services, 0);
  EXPECT_EQ(shell.saveFolder, usual);
  EXPECT_EQ(services.calls, (std::vector<std::string>{"CreateFolder(" + usual + ")", "CreateFolder(" + usual + ")"}));
  shell = saved;
}

}  // namespace save_location_test
