// Real pointer events on the map editor's window: on a virtual display a copy of the program (beside
// a copy of the content) starts as the map editor; xdotool selects a plains hex of the sample world,
// picks "Outpost" among the panel's unit types and places it at the hex's centre: the outpost shows
// on the hex and in the list of the selected hex's units; Ctrl+S then saves the map, whose structure
// list gains the outpost. Skipped where Xvfb, xdotool or xwd are missing.
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace editor_units_test {

using namespace window_pictures;

// A land hex of the sample world's southern island without a structure, wherever the editor's
// opening zoom comes to rest (on a loaded machine that varies by tens of pixels); the area round it.
constexpr int kHexX = 260, kHexY = 600;
constexpr Area kHexArea{230, 570, 290, 630};
// The panel "ME_MAIN" lies at (824, 28): its palette of the types to place at (12, 292), one
// 15-pixel text row per type in name order, a wheel step a row; eight steps bring "Outpost", the
// eleventh, to the third row at y 357. The centre button "C" at (174, 436) of the panel.
constexpr int kListX = 923, kListY = 350, kWheelSteps = 8, kOutpostRowY = 357;
constexpr int kCentreX = 1006, kCentreY = 474;
// The list of the selected hex's units at (12, 384) of the panel.
constexpr Area kHexUnitsList{836, 412, 1012, 460};
// The start of an outpost's line in the structure list: its type.
constexpr char kOutpostLine[] = "\n21002, ";

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EditorUnits, AUnitPlacedWithThePanelShowsOnTheHexAndIsSavedWithTheMap) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  std::vector<std::string> arguments{VT_SOURCE_CONTENT_DIR};
  for (int number : {kHexX, kHexY, kListX, kListY, kWheelSteps, kOutpostRowY, kCentreX, kCentreY})
    arguments.push_back(std::to_string(number));
  const ScriptRun run = RunUnderXvfb("editor_units.sh", program, out.path(), arguments);
  ASSERT_EQ(run.status, 0) << run.log;

  const auto selected = ReadXwd(out.path() / "selected.xwd");
  const auto placed = ReadXwd(out.path() / "placed.xwd");
  ASSERT_TRUE(selected && placed) << run.log;
  for (const Picture* picture : {&*selected, &*placed})
    ASSERT_TRUE(Holds(*picture, kHexArea) && Holds(*picture, kHexUnitsList));

  EXPECT_GT(DifferingPixels(*selected, *placed, kHexArea), 20) << "the outpost stands on the hex";
  EXPECT_GT(DifferingPixels(*selected, *placed, kHexUnitsList), 20) << "and the hex's list names it";

  EXPECT_EQ(Read(out.path() / "saved-before.OOF").find(kOutpostLine), std::string::npos);
  EXPECT_NE(Read(out.path() / "copy" / "MAPS" / "Marrowsea.OOF").find(kOutpostLine), std::string::npos)
      << "the saved structure list holds the outpost";
}

}  // namespace editor_units_test
