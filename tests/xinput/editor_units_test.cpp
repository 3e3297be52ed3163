// Real pointer events on the map editor's window: on a virtual display a copy of the program (beside
// a copy of the content) starts as the map editor; xdotool selects a plains hex of the sample world,
// picks "Outpost" among the panel's unit types, places it at the hex's centre and saves the map with
// Ctrl+S; the copy started again shows the outpost on that hex, and its list of the selected hex's
// units names it. Skipped where Xvfb, xdotool or xwd are missing.
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace editor_units_test {

using namespace window_pictures;

// A plains hex of the sample world's southern island as the editor first shows it, without a
// structure; the area round it (the hex and its selection outline, with room for the opening zoom's
// pixel or two).
constexpr int kHexX = 340, kHexY = 440;
constexpr Area kHexArea{318, 420, 362, 460};
// The panel "ME_MAIN" lies at (824, 28): its unit types list at (12, 292), 16-pixel rows; fourteen
// wheel steps bring "Outpost" to the row at y 361. The centre button "C" at (174, 436) of the panel.
constexpr int kListX = 923, kListY = 350, kWheelSteps = 14, kOutpostRowY = 361;
constexpr int kCentreX = 1006, kCentreY = 474;
// The list of the selected hex's units at (12, 384) of the panel.
constexpr Area kHexUnitsList{836, 412, 1012, 460};
// The outpost's line in the structure list: its type, the hex's column and row.
constexpr char kOutpostLine[] = "21002, 50, 24,";

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EditorUnits, AUnitPlacedWithThePanelIsSavedAndStandsThereAfterTheNextStart) {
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
  const auto reloaded = ReadXwd(out.path() / "reloaded.xwd");
  ASSERT_TRUE(selected && placed && reloaded) << run.log;
  for (const Picture* picture : {&*selected, &*placed, &*reloaded})
    ASSERT_TRUE(Holds(*picture, kHexArea) && Holds(*picture, kHexUnitsList));

  EXPECT_GT(DifferingPixels(*selected, *placed, kHexArea), 20) << "the outpost stands on the hex";
  EXPECT_GT(DifferingPixels(*selected, *placed, kHexUnitsList), 20) << "and the hex's list names it";

  EXPECT_EQ(Read(out.path() / "saved-before.OOF").find(kOutpostLine), std::string::npos);
  EXPECT_NE(Read(out.path() / "copy" / "MAPS" / "Marrowsea.OOF").find(kOutpostLine), std::string::npos)
      << "the saved structure list holds the outpost";

  // After the second start the hex and its list look as they did once the outpost was placed.
  EXPECT_EQ(DifferingPixels(*placed, *reloaded, kHexUnitsList), 0);
  EXPECT_LT(DifferingPixels(*placed, *reloaded, kHexArea), kHexArea.Size() / 10);
}

}  // namespace editor_units_test
