// The map editor's hot keys with the real keyboard on a real window (editor_keys.sh): Ctrl+F
// switches the panel's flood fill on and off (the key used to leave the box as it was), Del clears
// the selected hex of its units, Ctrl+S writes the map and its structures and Esc leaves the editor
// with a backup (these three used to do nothing). Skipped where xvfb-run, xdotool or xwd are missing.
#include <sstream>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace {

using namespace window_pictures;

// The editor's panel "ME_MAIN" lies at (824, 28); its "Flood fill" box at (12, 118), 16 by 16.
constexpr Area kFillBox{836, 146, 852, 162};
// A hex of the sample world with units on it as the editor first shows it, and the area around it.
constexpr int kHexX = 390, kHexY = 515;
constexpr Area kAroundHex{kHexX - 20, kHexY - 30, kHexX + 20, kHexY + 20};

// The line of a file listing that names the file; empty when none does.
std::string ListedLine(const std::string& listing, const std::string& file) {
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);)
    if (line.ends_with(" " + file)) return line;
  return {};
}

TEST(EditorKeys, TheEditorsKeysSwitchTheFillClearTheHexSaveTheMapAndLeaveWithABackup) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  const ScriptRun run = RunUnderXvfb("editor_keys.sh", program, out.path(),
                                     {VT_SOURCE_CONTENT_DIR, std::to_string(kHexX), std::to_string(kHexY)});
  ASSERT_EQ(run.status, 0) << run.log << TempFolder::Read(out.path() / "program.log");
  EXPECT_EQ(TempFolder::Read(out.path() / "exit-status"), "0\n") << "Esc did not end the editor in order";

  const auto selected = ReadXwd(out.path() / "selected.xwd");
  const auto fillOn = ReadXwd(out.path() / "fill-on.xwd");
  const auto fillOff = ReadXwd(out.path() / "fill-off.xwd");
  const auto cleared = ReadXwd(out.path() / "cleared.xwd");
  ASSERT_TRUE(selected && fillOn && fillOff && cleared) << run.log;
  EXPECT_GT(DifferingPixels(*selected, *fillOn, kFillBox), 0) << "Ctrl+F did not check the flood fill";
  EXPECT_EQ(DifferingPixels(*selected, *fillOff, kFillBox), 0) << "Ctrl+F again did not clear it";
  EXPECT_GT(DifferingPixels(*fillOff, *cleared, kAroundHex), kAroundHex.Size() / 20) << "Del left the hex's units";

  const std::string before = TempFolder::Read(out.path() / "maps-before.txt");
  const std::string after = TempFolder::Read(out.path() / "maps-after.txt");
  for (const char* file : {"Marrowsea.MAPX", "Marrowsea.OOF"}) {
    ASSERT_FALSE(ListedLine(after, file).empty()) << after;
    EXPECT_NE(ListedLine(before, file), ListedLine(after, file)) << "Ctrl+S did not write " << file;
  }
  EXPECT_NE(TempFolder::Read(out.path() / "backups.txt").find("AUTOBACKUPQ.MAPX"), std::string::npos)
      << "leaving kept no backup";
}

}  // namespace
