// Real keys on a real window: on a virtual display, Ctrl+B opens the screen builder over the main menu,
// a click on its first "Open" field and typed keys fill the field with a screen name, and the
// "Load" button beside it loads that screen into the work area. Skipped where Xvfb, xdotool or
// xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace builder_typing_test {

using namespace window_pictures;

// The builder's panel starts at x 800; in it the field "LOAD2" is at (50, 61)-(164, 79) and its
// button at (168, 61)-(218, 79). The work area is the rest of the window, 800 by 768.
constexpr Area kLoadField{850, 61, 964, 79};
constexpr Area kLoadButton{968, 61, 1018, 79};
constexpr Area kWorkArea{0, 0, 800, 768};

TEST(BuilderTyping, TypedNameFillsTheLoadFieldAndItsButtonLoadsTheScreen) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("builder_typing.sh", program, out.path(),
                                     {std::to_string((kLoadField.left + kLoadField.right) / 2),
                                      std::to_string((kLoadField.top + kLoadField.bottom) / 2),
                                      std::to_string((kLoadButton.left + kLoadButton.right) / 2),
                                      std::to_string((kLoadButton.top + kLoadButton.bottom) / 2), "FRAME"});
  ASSERT_EQ(run.status, 0) << run.log;

  const auto builder = ReadXwd(out.path() / "builder.xwd");
  const auto typed = ReadXwd(out.path() / "typed.xwd");
  const auto loaded = ReadXwd(out.path() / "loaded.xwd");
  ASSERT_TRUE(builder && typed && loaded) << run.log;
  ASSERT_TRUE(Holds(*builder, kLoadButton) && Holds(*typed, kWorkArea) && Holds(*loaded, kWorkArea));

  // Five letters of the field's font cover well over a hundred pixels; the caret alone a dozen.
  EXPECT_GT(DifferingPixels(*builder, *typed, kLoadField), 100) << "the typed name does not show in the field";
  EXPECT_EQ(DifferingPixels(*builder, *typed, kWorkArea), 0) << "typing changed the work area";
  EXPECT_GT(DifferingPixels(*typed, *loaded, kWorkArea), kWorkArea.Size() / 50)
      << "the loaded screen does not show in the work area";
}

}  // namespace builder_typing_test
