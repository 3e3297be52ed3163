// The content's hot keys with the real keyboard on a real window (hot_keys.sh), as their table
// says: F10 opens the options in the main menu and in a game, F1 starts the tutorial, Space centres
// the map on the selected hex and Home on the capital, "+" and "-" zoom. Each picture is compared
// where the key's work shows. Skipped where Xvfb, xdotool or xwd are missing.
#include <map>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace hot_keys_test {

using namespace window_pictures;

constexpr Area kOptions{252, 120, 772, 648};   // the options popup, centred
constexpr Area kTutorial{302, 259, 722, 509};  // the tutorial's popup, centred
constexpr Area kMap{300, 100, 800, 500};       // a stretch of the map under no panel

TEST(HotKeys, TheContentsKeysActAsTheirTableSays) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("hot_keys.sh", program, out.path(), {});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");

  const char* const names[] = {"menu",  "menu-options", "menu-closed", "tutorial", "game",         "selected",
                               "space", "home",         "plus",        "minus",    "game-options", "game-closed"};
  std::map<std::string, Picture> shots;
  for (const char* name : names) {
    auto picture = ReadXwd(out.path() / (std::string(name) + ".xwd"));
    ASSERT_TRUE(picture) << name << run.log;
    shots.emplace(name, std::move(*picture));
  }
  const struct {
    const char *before, *after;
    Area area;
    const char* what;
  } steps[] = {
      {"menu", "menu-options", kOptions, "F10 opened no options in the main menu"},
      {"menu", "tutorial", kTutorial, "F1 showed no tutorial"},
      {"selected", "space", kMap, "Space did not move the map to the selected hex"},
      {"space", "home", kMap, "Home did not move the map to the capital"},
      {"home", "plus", kMap, "+ did not zoom"},
      {"plus", "minus", kMap, "- did not zoom"},
      {"game-closed", "game-options", kOptions, "F10 opened no options in the game"},
  };
  for (const auto& step : steps)
    EXPECT_GT(DifferingPixels(shots.at(step.before), shots.at(step.after), step.area), step.area.Size() / 4)
        << step.what;
  EXPECT_EQ(DifferingPixels(shots.at("menu"), shots.at("menu-closed"), kOptions), 0) << "Esc left the options open";
}

}  // namespace hot_keys_test
