// Real pointer events on the map editor's window: on a virtual display the program starts as the map
// editor ("-mapedit") and xdotool clicks a sea hex with the brush off (the hex is only selected),
// checks the panel's "Edit the map" and "Paint terrain" boxes, picks "Mountains" in the terrain
// list and clicks the hex again: pictures of the window show that hex, and no other, painted.
// Skipped where Xvfb, xdotool or xwd are missing.
#include <utility>

#include "support/temp_folder.h"
#include "window_pictures.h"

namespace editor_paint_test {

using namespace window_pictures;

// The editor's panel "ME_MAIN" lies at (824, 28): its check boxes at (12, 58) and (12, 78), 16 by
// 16; its terrain list at (12, 160), whose rows of 16 pixels name the sample world's terrain types
// in table order, "Mountains" sixth.
constexpr int kEditBoxX = 844, kEditBoxY = 94;
constexpr int kPaintBoxX = 844, kPaintBoxY = 114;
constexpr int kMountainsRowX = 920, kMountainsRowY = 276;
// A deep-sea hex of the sample world as the editor first shows it (the camera centred on the map),
// and where its selection outline lies. Where the map comes to rest after the editor's opening zoom
// depends on the frames' timing (a slow frame ends the zoom on its target, fast ones a little
// short of it), by a pixel or two: the hex is found where its outline is drawn, near that place.
constexpr int kHexX = 150, kHexY = 400;
constexpr Area kExpectedOutline{144, 385, 169, 408};
constexpr int kOutlinePlay = 4;
// Inside the outline: the hex itself, clear of the outline's pixels, by these margins.
constexpr int kInsideMarginX = 8, kInsideMarginY = 5;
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

  // The first click selects the hex: its outline appears around it, and only there.
  const Area outline = DifferenceBounds(*unarmed, *clicked, kMap);
  for (const auto& [seen, expected] : {std::pair{outline.left, kExpectedOutline.left},
                                       {outline.top, kExpectedOutline.top},
                                       {outline.right, kExpectedOutline.right},
                                       {outline.bottom, kExpectedOutline.bottom}})
    ASSERT_NEAR(seen, expected, kOutlinePlay)
        << "the click with the brush off selected no hex at (" << kHexX << ", " << kHexY << ")";
  // The painted hex reaches a pixel beyond its outline on every side.
  const Area hexBounds{outline.left - 1, outline.top - 1, outline.right + 1, outline.bottom + 1};
  const Area hexInside{outline.left + kInsideMarginX, outline.top + kInsideMarginY, outline.right - kInsideMarginX,
                       outline.bottom - kInsideMarginY};

  EXPECT_EQ(DifferingPixels(*unarmed, *clicked, hexInside), 0) << "a click with the brush off changed the hex";
  EXPECT_GT(DifferingPixels(*armed, *painted, hexInside), hexInside.Size() / 2) << "the hex was not painted";
  EXPECT_EQ(DifferingPixels(*armed, *painted, kMap), DifferingPixels(*armed, *painted, hexBounds))
      << "the click changed the map outside the hex";
}

}  // namespace editor_paint_test
