// The map camera's actions, which the game's hot keys run: the zoom aims at a target the map frame
// moves to, the pitch stays in its bounds, and the map centres on the selected hex or the player's
// capital (which becomes the selected hex).
#include <gtest/gtest.h>

#include "mapview/map_view.h"
#include "screens/action_fixture.h"
#include "screens/view_centre_selection.h"
#include "world/hex_position.h"
#include "world/region.h"

namespace camera_actions_test {

class CameraActions : public ActionTest {
 protected:
  CameraActions() {
    h.Write({.name = "T_MAP", .objects = {{.name = "BOX", .flags = 0}}});
    h.Open("T_MAP");
    h.ShowMapBox(h.Object("T_MAP", "BOX"));
  }
  CMapView& View() { return h.gui.mapView; }
};

TEST_F(CameraActions, TheZoomAimsAtItsStepOrItsLimitsAndTheWheelGivesWay) {
  CMapView& view = View();
  view.zoom = 2.0f;
  const struct {
    int32_t action;
    float target;
  } cases[] = {{1145, 2.1f}, {1147, 1.9f}, {1146, view.maximumZoom}, {1148, view.minimumZoom}, {1159, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    view.wheelImpulse = 120.0f;
    Act({.action = c.action});
    EXPECT_FLOAT_EQ(view.zoomTarget, c.target);
    EXPECT_EQ(view.wheelImpulse, 0.0f);
  }
}

TEST_F(CameraActions, ThePitchStepsWithinItsBounds) {
  CMapView& view = View();
  const struct {
    int32_t action;
    float from, to;
  } cases[] = {{1152, 40.0f, 45.0f}, {1152, 83.0f, 85.0f}, {1151, 40.0f, 35.0f}, {1151, 3.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << " from " << c.from);
    view.pitchDegrees = c.from;
    Act({.action = c.action});
    EXPECT_FLOAT_EQ(view.pitchDegrees, c.to);
  }
}

// The capital (the player's working copy) becomes the selected hex and the map's centre; the
// selected hex's action centres the map on whatever is selected.
TEST_F(CameraActions, TheMapCentresOnTheCapitalOrTheSelectedHex) {
  CMapView& view = View();
  const RegionState& state = h.world.localRegion->State(false);
  const uint32_t capital = PackHexPosition(state.capitalX, state.capitalY);
  ASSERT_NE(capital, kNoPosition);
  SetViewCenter(h.world, 3, 3);
  view.cameraX = view.cameraY = 0.0f;
  Act({.action = 1158});
  EXPECT_EQ(h.ui.SelectedHex(), capital);
  const float capitalX = view.cameraX, capitalY = view.cameraY;
  EXPECT_TRUE(capitalX != 0.0f || capitalY != 0.0f) << "the map moved to the capital";

  SetViewCenter(h.world, 3, 3);
  Act({.action = 1149});
  EXPECT_EQ(h.ui.SelectedHex(), PackHexPosition(3, 3));
  EXPECT_TRUE(view.cameraX != capitalX || view.cameraY != capitalY) << "the map moved to the selected hex";
  view.CentreOnHex(capital);
  EXPECT_FLOAT_EQ(view.cameraX, capitalX);

  // Without a capital nothing moves.
  h.world.localRegion->working.capitalX = h.world.localRegion->working.capitalY = 0;
  Act({.action = 1158});
  EXPECT_EQ(h.ui.SelectedHex(), PackHexPosition(3, 3));
}

}  // namespace camera_actions_test
