// The screens that start-up opens with the program's own services: the map editor's screens, the
// main menu's frame, and the translation check that loads every screen file into its log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "gui/platform_object.h"
#include "app/subsystem_shell_services.h"
#include "gui/gui_manager.h"
#include "gui/hap_files.h"
#include "gui/interface_tables.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/translation_check.h"
#include "platform/session_log.h"
#include "shell_support/shell_fixture.h"
#include "support/temp_folder.h"

namespace start_screens_test {

class StartScreens : public ShellFixture {
 protected:
  // A screen of the program's list with a root of its own.
  std::unique_ptr<CHap> MakeScreen(const char* name) {
    // Start-up finds the screen in the program's list by its name, so the name has to match one it
    // looks for. The caller must hold the returned pointer for as long as the screen is needed.
    auto screen = std::make_unique<CHap>(Screens(), name);
    auto* root = new Cobjects();
    root->name = name;
    root->rect = {0, 0, 100, 40};
    root->owner.hap = screen.get();
    screen->SetRoot(root);
    return screen;
  }
  SubsystemShellServices program;
};

TEST_F(StartScreens, TheMapEditorOpensItsScreensInItsOwnRoot) {
  auto main = MakeScreen("ME_MAIN");
  auto titleBar = MakeScreen("TITLEBAR");
  StartMapEditor(program);
  CGuiManager& gui = GuiManager();
  EXPECT_EQ(gui.mode, CGuiManager::kModeMapEditor);
  EXPECT_EQ(gui.currentRoot, gui.mapEditorRoot);
  EXPECT_EQ(Platform().screenState, 1);
  // The screens hang two levels deep: the screen's root under a holder, and the holder under
  // mapEditorRoot. The title bar has a holder of its own, apart from the editor screen's.
  EXPECT_EQ(main->root->parent, gui.editorScreenParent);
  EXPECT_EQ(titleBar->root->parent, gui.titleBarParent);
  EXPECT_EQ(gui.editorScreenParent->parent, gui.mapEditorRoot);
  EXPECT_EQ(gui.titleBarParent->parent, gui.mapEditorRoot);
}

TEST_F(StartScreens, TheGameShellShowsTheMenuFrameInTheMenuRoot) {
  auto frame = MakeScreen("FRAME");
  StartGameShell(program);
  CGuiManager& gui = GuiManager();
  EXPECT_EQ(gui.mode, CGuiManager::kModeMenu);
  EXPECT_EQ(gui.currentRoot, gui.menuRoot);
  EXPECT_EQ(frame->root->parent, gui.menuScreenParent);
  // The menu sets state 3, where the map editor sets 1.
  EXPECT_EQ(Platform().screenState, 3);
}

TEST_F(StartScreens, TheTranslationCheckLogsEveryScreenFileItLoads) {
  TempFolder folder;
  const std::string screenFolder = folder.path().string() + "/";
  for (const char* name : {"TCHECKA", "TCHECKB"}) {
    auto screen = MakeScreen(name);
    // The screen is destroyed at the end of the loop pass, so the check below has to read it back
    // from its file.
    ASSERT_EQ(SaveHapFile(*screen, name, screenFolder), kResultOk);
  }
  // The explicit length keeps the bytes after the embedded zero; 17 also counts the literal's own
  // closing zero.
  folder.Write("TCHECKBAD.HAPX", std::string("\x01\xff&&HAPX\0garbage", 17));  // no screen in it
  InterfaceTables translations;
  translations.guiTranslations.push_back({"Open", "Ouvrir"});
  translations.guiTranslationLoaded = true;

  // A list of the test's own, so the check works on this folder and not on the program's list.
  ScreenList checked;
  checked.folder = screenFolder;
  const std::string log = screenFolder + "LOG-TRANS-CHECK.log";
  program.StartLog(log);
  EXPECT_EQ(LoadAllScreensForTranslationCheck(checked), 0);  // no table: nothing is loaded
  checked.tables = &translations;
  // Two of the three files count as loaded. TCHECKBAD is logged as not loaded and does not stop
  // the check.
  EXPECT_EQ(LoadAllScreensForTranslationCheck(checked), 2);
  // The log is closed before it is read back, and logging is switched off because SessionLog()
  // outlives this test.
  SessionLog().CloseLog(true);
  SessionLog().SetLogging(false);

  const std::string text = TempFolder::Read(log);
  EXPECT_NE(text.find("VTLOG: Translation check"), std::string::npos) << text;
  EXPECT_NE(text.find("Screen TCHECKA: checked"), std::string::npos) << text;
  EXPECT_NE(text.find("Screen TCHECKB: checked"), std::string::npos) << text;
  EXPECT_NE(text.find("Screen TCHECKBAD: not loaded"), std::string::npos) << text;
  EXPECT_NE(checked.Find("TCHECKA"), nullptr);
}

}  // namespace start_screens_test
