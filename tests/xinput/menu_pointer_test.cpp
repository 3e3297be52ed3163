// Real pointer events on a real window: on a virtual display, xdotool moves the pointer onto a main-menu
// button and presses it; pictures of the window show the button lit while the pointer rests on it
// and pressed while the button is held. Skipped where Xvfb, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace menu_pointer_test {

using namespace window_pictures;

// The face of the "Options" button of the main menu: its panel at (362, 250), the button at
// (30, 230) in it, 240 by 32, less a frame of 2.
constexpr Area kButtonFace{394, 482, 630, 510};

TEST(MenuPointer, HoverLightsAMainMenuButtonAndAClickPressesIt) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("menu_pointer.sh", program, out.path(),
                                     {std::to_string((kButtonFace.left + kButtonFace.right) / 2),
                                      std::to_string((kButtonFace.top + kButtonFace.bottom) / 2)});
  ASSERT_EQ(run.status, 0) << run.log;

  const auto idle = ReadXwd(out.path() / "idle.xwd");
  const auto hover = ReadXwd(out.path() / "hover.xwd");
  const auto pressed = ReadXwd(out.path() / "pressed.xwd");
  ASSERT_TRUE(idle && hover && pressed) << run.log;
  ASSERT_TRUE(Holds(*idle, kButtonFace) && Holds(*hover, kButtonFace) && Holds(*pressed, kButtonFace));
  EXPECT_GT(DifferingPixels(*idle, *hover, kButtonFace), kButtonFace.Size() / 4)
      << "the button does not light up under the pointer";
  EXPECT_GT(DifferingPixels(*hover, *pressed, kButtonFace), kButtonFace.Size() / 4) << "the button does not look pressed";
}

}  // namespace menu_pointer_test
