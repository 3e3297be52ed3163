// Real pointer events on the map editor's window: under xvfb-run the program starts as the map
// editor ("-mapedit") and xdotool clicks a sea hex with the brush off (the hex is only selected),
// checks the panel's "Edit the map" and "Paint terrain" boxes, picks "Mountains" in the terrain
// list and clicks the hex again: pictures of the window show that hex, and no other, painted.
// Skipped where xvfb-run, xdotool or xwd are missing.
#include "support/temp_folder.h"
#include "window_pictures.h"

namespace {

using namespace window_pictures;

// The editor's panel "ME_MAIN" lies at (824, 28): its check boxes at (12, 58) and (12, 78), 16 by
// 16; its terrain list at (12, 160), whose rows of 16 pixels name the sample world's terrain types
// in table order, "Mountains" sixth.
constexpr int kEditBoxX = 844, kEditBoxY = 94;
constexpr int kPaintBoxX = 844, kPaintBoxY = 114;
constexpr int kMountainsRowX = 920, kMountainsRowY = 276;
// A deep-sea hex of the sample world as the editor first shows it (the camera centred on the map),
// the rectangle around the hex, and the inside of the hex clear of its selection outline.
constexpr int kHexX = 150, kHexY = 400;
constexpr Area kHexBounds{143, 384, 170, 409};
constexpr Area kHexInside{152, 390, 162, 403};
constexpr Area kMap{0, 28, 824, 768};

TEST(EditorPaint, AClickPaintsTheHexOnlyOnceTheBrushIsOnAndATerrainPicked) {
  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing;
  const fs::path program = ProgramPath();
  if (!fs::exists(program)) GTEST_SKIP() << "no program at " << program;

  TempFolder out;
  std::vector<std::string> points;
  for (int coordinate : {kHexX, kHexY, kEditBoxX, kEditBoxY, kPaintBoxX, kPaintBoxY, kMountainsRowX, kMountainsRowY})
    points.push_back(std::to_string(coordinate));
  const ScriptRun run = RunUnderXvfb("editor_paint.sh", program, out.path(), points);
  ASSERT_EQ(run.status, 0) << run.log;

  const auto unarmed = ReadXwd(out.path() / "unarmed.xwd");
  const auto clicked = ReadXwd(out.path() / "clicked.xwd");
  const auto armed = ReadXwd(out.path() / "armed.xwd");
  const auto painted = ReadXwd(out.path() / "painted.xwd");
  ASSERT_TRUE(unarmed && clicked && armed && painted) << run.log;
  ASSERT_TRUE(Holds(*unarmed, kMap) && Holds(*clicked, kMap) && Holds(*armed, kMap) && Holds(*painted, kMap));

  EXPECT_EQ(DifferingPixels(*unarmed, *clicked, kHexInside), 0) << "a click with the brush off changed the hex";
  EXPECT_GT(DifferingPixels(*armed, *painted, kHexInside), kHexInside.Size() / 2) << "the hex was not painted";
  EXPECT_EQ(DifferingPixels(*armed, *painted, kMap), DifferingPixels(*armed, *painted, kHexBounds))
      << "the click changed the map outside the hex";
}

}  // namespace
