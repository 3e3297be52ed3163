/*
 * Checks how the map view places its camera over the map and turns points between map and screen.
 * The tests lay out a map through the fixture, overwrite the zoom and camera fields, and let
 * ClampCamera or CentreOnHex rework the fields that depend on them. The visible rectangle, hex
 * visibility, the hex walk and the screen conversions are then compared with figures from hexes 18
 * pixels apart across and 22 down. Setting the zoom has to follow Map, which resets it.
 */
#include <cmath>
#include <set>

#include "map_view_fixture.h"
#include "mapview/map_projection.h"
#include "mapview/visible_hexes.h"
#include "world/hex_position.h"

namespace camera_test {

using Camera = MapViewFixture;

TEST_F(Camera, AViewWiderThanAMapThatDoesNotWrapEndsAtTheUpperBound) {
  Map(20, 10, false);  // 360 x 220 map pixels under a 1024 x 768 view
  view.zoom = 1.0f;
  view.cameraX = 0.0f;
  view.ClampCamera();
  // The bounds cross here: the lower one is 18, the upper one 360 - 1048 = -688. The upper bound
  // has the last word, so the camera ends left of the map.
  EXPECT_FLOAT_EQ(view.cameraX, 20 * 18 - 1024 - 24);
}

TEST_F(Camera, TheCameraStaysOnAMapThatDoesNotWrapAndWrapsOnOneThatDoes) {
  struct Case {
    bool wraps;
    float x, y;
    float expectedX, expectedY;
  };
  // At zoom 1 the horizontal bounds are 18 and 3600 - 1048 = 2552, the vertical ones 22 and 4400 -
  // 790 = 3610. With wrapping, x is reduced by the map width instead: -5 becomes 3595 and 3607
  // becomes 7.
  const Case cases[] = {
      {false, -5.0f, 5.0f, 18.0f, 22.0f},                                    // the top-left bound
      {false, 500.0f, 300.0f, 500.0f, 300.0f},                               // inside
      {false, 9000.0f, 9000.0f, 200 * 18 - 1030 - 18, 200 * 22 - 779 - 11},  // the bottom-right bound
      {true, -5.0f, 300.0f, 200 * 18 - 5.0f, 300.0f},                        // wraps to the map width less 5
      {true, 200 * 18 + 7.0f, 300.0f, 7.0f, 300.0f},
  };
  for (const Case& c : cases) {
    Map(200, 200, c.wraps);
    view.zoom = 1.0f;
    view.cameraX = c.x;
    view.cameraY = c.y;
    view.ClampCamera();
    EXPECT_FLOAT_EQ(view.cameraX, c.expectedX) << c.wraps << " " << c.x;
    EXPECT_FLOAT_EQ(view.cameraY, c.expectedY) << c.wraps << " " << c.y;
    // Half the 1024-pixel box at zoom 1; the centre has to follow the camera after clamping as
    // well as after wrapping.
    EXPECT_FLOAT_EQ(view.centreX, view.cameraX + 512.0f);
  }
}

TEST_F(Camera, HexesAcrossTheWrapSeamAreVisible) {
  Map(64, 40, true);
  view.zoom = 1.0f;
  // The map is 64 * 18 = 1152 pixels wide, so this wraps to 1147, inside column 63, and nearly the
  // whole box lies past the seam.
  view.cameraX = -5.0f;
  view.cameraY = 300.0f;
  view.ClampCamera();
  ASSERT_GE(view.hexX1, 64) << "the visible columns run past the seam";
  const int row = (view.hexY0 + view.hexY1) / 2;
  EXPECT_TRUE(view.IsHexVisible(PackHexPosition(63, row)));
  EXPECT_TRUE(view.IsHexVisible(PackHexPosition(0, row)));
  // IsHexVisible counts column hexX1 itself as visible, so hexX1 - 64 passes and the next column
  // fails. The drawing walk stops before hexX1.
  EXPECT_TRUE(view.IsHexVisible(PackHexPosition(view.hexX1 - 64, row)));
  EXPECT_FALSE(view.IsHexVisible(PackHexPosition(view.hexX1 - 63, row)));
  // The second condition keeps the check to a column that really lies in the gap between the last
  // visible column past the seam and the first one before it.
  EXPECT_FALSE(view.IsHexVisible(PackHexPosition(view.hexX0 - 1, row)) && view.hexX0 - 1 > view.hexX1 - 64);
  EXPECT_FALSE(view.IsHexVisible(PackHexPosition(0, view.hexY1 + 1)));
}

// The frame's passes walk the visible rectangle: past the seam they read the first columns' cells
// (never beyond the map) and draw them a map width to the right.
TEST_F(Camera, TheVisibleHexWalkReducesColumnsPastTheSeam) {
  Map(64, 40, true);
  // The view starts 300 pixels before the seam and spans fewer than the map's 64 columns, so no
  // cell may turn up twice.
  view.cameraX = 64 * 18 - 300.0f;
  view.cameraY = 0.0f;
  view.ClampCamera();
  ASSERT_GT(view.hexX1, 64);
  int pastSeam = 0;
  std::set<uint32_t> cells;
  ForEachVisibleHex(view, [&](const VisibleHex& hex) {
    // A failed ASSERT in this lambda leaves only the lambda, so the walk goes on with the next
    // hex.
    ASSERT_LT(hex.column, 64);
    ASSERT_LT(hex.cellIndex, 64u * 40u);
    EXPECT_EQ(hex.cellIndex, static_cast<uint32_t>(hex.row * 64 + hex.column));
    // Hex (0, 0) packs to kNoPosition, so the walk has to pass over it.
    EXPECT_FALSE(hex.column == 0 && hex.row == 0);
    EXPECT_TRUE(cells.insert(hex.cellIndex).second) << "each cell once";
    // Before the seam the reduced column is at least hexX0, so a smaller one marks a hex that was
    // wrapped and must be drawn 1152 pixels further right.
    if (hex.column < view.hexX0) {
      ++pastSeam;
      EXPECT_FLOAT_EQ(hex.centre.x, HexCentre(hex.column, hex.row).x + 64 * 18);
    }
  });
  EXPECT_GT(pastSeam, 0);
}

TEST_F(Camera, CentreOnHexPutsTheHexInTheMiddleOfTheBox) {
  Map(200, 200, false);
  view.zoom = 1.0f;
  view.CentreOnHex(PackHexPosition(101, 50));
  // Centres lie 12 pixels into their column, and odd columns sit 11 pixels lower: x is 1830, and
  // the camera's y is 1111 - 384 = 727.
  EXPECT_FLOAT_EQ(view.centreX, 101 * 18 + 12);
  EXPECT_FLOAT_EQ(view.cameraY, 50 * 22 + 11 - 384);
  EXPECT_TRUE(view.IsHexVisible(PackHexPosition(101, 50)));
  view.CentreOnHex(kNoPosition);  // the top-left hex, as near as the map's bounds allow
  EXPECT_FLOAT_EQ(view.cameraX, 18.0f);
  EXPECT_FLOAT_EQ(view.cameraY, 22.0f);
  EXPECT_TRUE(view.IsHexVisible(PackHexPosition(1, 1)));
}

TEST_F(Camera, CrossedZoomLimitsGiveTheMinimumToSetZoomAndTheMaximumToTheResets) {
  Options().zoomValues[0] = 3.0f;  // minimum above the maximum
  Options().zoomValues[1] = 2.0f;
  Map(200, 200, false);
  EXPECT_FLOAT_EQ(view.zoom, 2.0f);
  // 2.5 lies between the crossed limits. Capping at 2 and then raising to 3 gives 3; the opposite
  // order would give 2.
  view.SetZoom(2.5f, false);
  EXPECT_FLOAT_EQ(view.zoom, 3.0f);
  EXPECT_FLOAT_EQ(view.zoomTarget, 0.0f) << "without the flag the target stays";
  view.SetZoom(2.5f, true);
  EXPECT_FLOAT_EQ(view.zoomTarget, 3.0f);
  Lay();
  EXPECT_FLOAT_EQ(view.zoom, 2.0f);
}

TEST_F(Camera, AutomaticPitchFollowsTheZoom) {
  Options().flagWords[1] |= kAutoPitch;
  // Lowers the configured minimum, which would otherwise hold SetZoom(0) above zero.
  Options().zoomValues[0] = 0.0f;
  Map(200, 200, false);
  view.SetZoom(Options().zoomValues[12] + 0.1f, false);
  EXPECT_EQ(view.pitchDegrees, 0.0f);
  view.SetZoom(0.0f, false);
  EXPECT_FLOAT_EQ(view.pitchDegrees, Options().mapPitchMax);
  Options().flagWords[1] &= ~kAutoPitch;
  view.SetZoom(1.0f, false);
  EXPECT_FLOAT_EQ(view.pitchDegrees, Options().mapPitchMax) << "without the setting the pitch is left alone";
}

// An empty map and a map box without width used to divide by zero in the zoom limits: the view
// stays finite and shows no hex.
TEST_F(Camera, AnEmptyMapOrABoxWithoutWidthLeavesAFiniteViewWithNoHex) {
  for (const ObRect& boxRect : {ObRect{0, 0, kBoxWidth, kBoxHeight}, ObRect{0, 0, 0, kBoxHeight}}) {
    // Side 30 with the full box is the ordinary case; the other three combinations each have a
    // zero in them.
    for (const uint32_t side : {0u, 30u}) {
      view.boxRect = boxRect;
      Map(side, side, true);
      view.ClampCamera();
      for (const float value : {view.zoom, view.minimumZoom, view.maximumZoom, view.cameraX, view.cameraY, view.centreX,
                                view.centreDepth, view.visibleRight, view.minimapRatioX})
        EXPECT_TRUE(std::isfinite(value)) << side << " " << boxRect[2];
      EXPECT_GT(view.zoom, 0.0f);
      if (side == 0) {
        EXPECT_FALSE(view.IsHexVisible(PackHexPosition(1, 1)));
        EXPECT_EQ(view.HexAtScreenPoint(100, 100), kNoPosition);
        int visited = 0;
        ForEachVisibleHex(view, [&](const VisibleHex&) { ++visited; });
        EXPECT_EQ(visited, 0);
      }
    }
  }
}

// The convention holds both ways: hex centres projected with the matrices the frame gave the
// device come back from ScreenToMapPoint, flat and pitched.
TEST_F(Camera, HexCentresProjectedWithTheFramesMatricesComeBackFromTheScreen) {
  Map(64, 40, false);
  Lay();
  for (const float pitch : {0.0f, 35.0f}) {
    view.pitchDegrees = pitch;
    view.CentreOnHex(PackHexPosition(30, 20));
    view.DrawFrame();
    // The camera travels in the world transform while the view transform stays identity, and both
    // are read after DrawFrame has set them.
    const glm::mat4 camera = device->Transform(TransformState::kWorld);
    const glm::mat4 projection = device->Transform(TransformState::kProjection);
    EXPECT_EQ(device->Transform(TransformState::kView), glm::mat4(1.0f));
    int checked = 0;
    for (int column = 27; column <= 33; ++column) {
      for (int row = 17; row <= 23; ++row) {
        const MapPoint centre = HexCentre(column, row);
        // Scene y grows upwards and map y downwards, hence the subtraction from the map height.
        const auto screen =
            ProjectScenePoint(camera, projection, view.Viewport(), {centre.x, view.mapHeightPx - centre.y, 0.0f});
        ASSERT_TRUE(screen.has_value());
        ASSERT_TRUE(screen->x >= 0 && screen->x < kBoxWidth && screen->y >= 0 && screen->y < kBoxHeight);
        // Whole pixels lose up to half a pixel each way, which the tolerance of 1.5 map pixels
        // below has to cover.
        const int x = static_cast<int>(std::lround(screen->x)), y = static_cast<int>(std::lround(screen->y));
        const MapPoint back = view.ScreenToMapPoint(x, y);
        EXPECT_NEAR(back.x, centre.x, 1.5f) << pitch << ": " << column << "," << row;
        EXPECT_NEAR(back.y, centre.y, 1.5f) << pitch << ": " << column << "," << row;
        EXPECT_EQ(view.HexAtScreenPoint(x, y), PackHexPosition(column, row));
        ++checked;
      }
    }
    EXPECT_EQ(checked, 49);
  }
  // Pitched, the top of the box lies further away: it shows more map rows than the bottom.
  const MapPoint topLeft = view.ScreenToMapPoint(0, 0), topRight = view.ScreenToMapPoint(kBoxWidth, 0);
  // These corners rely on the loop's last pitch, 35 degrees, still being set.
  const MapPoint bottomLeft = view.ScreenToMapPoint(0, kBoxHeight),
                 bottomRight = view.ScreenToMapPoint(kBoxWidth, kBoxHeight);
  EXPECT_GT(topRight.x - topLeft.x, bottomRight.x - bottomLeft.x);
}

}  // namespace camera_test
