// The map editor reached from the main menu with real pointer events on a real window
// (editor_from_menu.sh): the menu's "Map editor" gives way to the editor, whose side panel stands
// where the menu's right-hand panel stood and whose map fills the rest. Skipped where Xvfb,
// xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace editor_from_menu_test {

using namespace window_pictures;

// The editor's side panel "ME_MAIN" at (824, 28); the menu's panel of game kinds in the middle.
constexpr Area kEditorPanel{836, 40, 1012, 400};
constexpr Area kMenuPanel{362, 250, 662, 628};

TEST(EditorFromMenu, TheMenusMapEditorOpensTheEditor) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("editor_from_menu.sh", program, out.path(), {}, "1024x768x24");
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");

  const auto menu = ReadXwd(out.path() / "menu.xwd");
  const auto editor = ReadXwd(out.path() / "editor.xwd");
  ASSERT_TRUE(menu && editor) << run.log;
  ASSERT_TRUE(Holds(*menu, kEditorPanel) && Holds(*menu, kMenuPanel));
  EXPECT_GT(DifferingPixels(*menu, *editor, kEditorPanel), 30000) << "no editor panel";
  EXPECT_GT(DifferingPixels(*menu, *editor, kMenuPanel), 60000) << "the menu stayed";
}

}  // namespace editor_from_menu_test
