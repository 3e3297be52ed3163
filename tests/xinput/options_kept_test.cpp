// The options a player changes on their screen are kept across a restart, with real pointer and key
// events on a real window (options_kept.sh): the screen size, a window instead of full screen, a
// volume and two of the game's options. The second start opens in a window as chosen and its options
// screen shows exactly what the first left; the machine's settings and the options file hold the
// values. Skipped where Xvfb, xdotool, xwd or xprop are missing.
#include <regex>

#include "platform/float_text.h"
#include "platform/settings_store.h"
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace options_kept_test {

using namespace window_pictures;

// The options popup, 520 by 528, centred on the 1024 by 768 interface, and its parts.
constexpr Area kPopup{252, 120, 772, 648};
constexpr Area kSizes{268, 230, 756, 286};
constexpr Area kWindowedBox{268, 296, 284, 312};
constexpr Area kMusicBar{392, 398, 756, 420};
constexpr Area kGridBox{268, 518, 284, 534};
constexpr Area kCityNamesBox{268, 542, 284, 558};

// Whether the window asked the window manager for a size of its own: a window does, a full-screen
// window takes the screen's.
bool KeepsASizeOfItsOwn(const std::string& windowState) {
  return windowState.find("program specified minimum size") != std::string::npos;
}

// The value of an options-file key ("key:<TAB>value, ..."): its text after the tab.
std::string OptionLine(const std::string& file, const std::string& key) {
  std::smatch match;
  const std::regex line("(^|\\n)" + key + ":\\t([^\\r\\n]*)");
  return std::regex_search(file, match, line) ? match[2].str() : std::string();
}

TEST(OptionsKept, OptionsChangedOnTheirScreenAreKeptAcrossARestart) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  if (!OnPath("xprop")) GTEST_SKIP() << "xprop is not installed";
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("options_kept.sh", program, out.path(), {}, "1024x768x24");
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status-first"), "0\n");
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n");

  const auto first = ReadXwd(out.path() / "options-first.xwd");
  const auto changed = ReadXwd(out.path() / "options-changed.xwd");
  const auto second = ReadXwd(out.path() / "options-second.xwd");
  ASSERT_TRUE(first && changed && second) << run.log;
  ASSERT_TRUE(Holds(*first, kPopup) && Holds(*changed, kPopup) && Holds(*second, kPopup));
  for (const auto& [area, what] : {std::pair{kSizes, "the size"}, std::pair{kWindowedBox, "the window's box"},
                                   std::pair{kMusicBar, "the music's bar"}, std::pair{kGridBox, "the grid's box"},
                                   std::pair{kCityNamesBox, "the city names' box"}})
    EXPECT_GT(DifferingPixels(*first, *changed, area), 0) << what << " did not change on the screen";
  EXPECT_EQ(DifferingPixels(*changed, *second, kPopup), 0) << "the second start shows other options";

  EXPECT_FALSE(KeepsASizeOfItsOwn(TempFolder::Read(out.path() / "state-first.txt"))) << "the first start is full screen";
  EXPECT_TRUE(KeepsASizeOfItsOwn(TempFolder::Read(out.path() / "state-second.txt")))
      << "the second start is not in a window: " << TempFolder::Read(out.path() / "state-second.txt");

  platform::SettingsKey settings;
  ASSERT_TRUE(settings.Open(platform::SettingsKey::FileFor(out.path() / "config" / "Vantrell Kelvane",
                                                           "Software\\Quenmoor\\Vantrell Kelvane")));
  EXPECT_EQ(settings.ReadNumber("Gamerezx"), 1280u);
  EXPECT_EQ(settings.ReadNumber("Gamerezy"), 1024u);
  EXPECT_EQ(settings.ReadNumber("UseWindowed"), 1u);

  const std::string options = TempFolder::Read(out.path() / "data" / "Vantrell Kelvane" / "Options.INI");
  EXPECT_EQ(OptionLine(options, "ovshowgrid"), "1, ");
  EXPECT_EQ(OptionLine(options, "ovshowcitynames"), "0, ");
  const std::string volumes = OptionLine(options, "opvolume");
  const float music = platform::ParseFloat(std::string_view(volumes).substr(volumes.find(", ") + 2));
  EXPECT_NEAR(music, 0.25f, 0.02f) << volumes;
}

}  // namespace options_kept_test
