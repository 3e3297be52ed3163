/*
 * Checks what CMapView::DrawFrame does around its passes: moving the zoom, clearing the device,
 * choosing and ordering the passes, and marking the minimap for a redraw. RecordingPasses takes
 * the place of the real passes and only notes a label for each call. MapFrame hangs it on the
 * view, lays out a map that does not wrap, and moves time by hand through the GUI's two tick
 * counts. The tests then read the view, the null device's records and the list of labels.
 */
#include <string>
#include <vector>

#include "map_view_fixture.h"
#include "mapview/map_passes.h"
#include "mapview/zoom_steps.h"

namespace map_frame_test {

class RecordingPasses : public MapPasses {
 public:
  void DrawVisibleHexes(CMapView&) override { calls.push_back("hexes"); }
  void DrawImageryBackground(CMapView&) override { calls.push_back("imagery"); }
  // std::to_string writes six decimals, so a fade of 0.5 is kept as "decorations 0.500000";
  // expected lists must spell it that way.
  void DrawDecorations(CMapView&, float fade) override { calls.push_back("decorations " + std::to_string(fade)); }
  void DrawGridAndBorders(CMapView&) override { calls.push_back("grid"); }
  void DrawEmptyHexOverlays(CMapView&) override { calls.push_back("empty hexes"); }
  void DrawUnitRoutes(CMapView&) override { calls.push_back("routes"); }
  void DrawHexOverlays(CMapView&) override { calls.push_back("overlays"); }
  void DrawSelectedHighlight(CMapView&) override { calls.push_back("selected"); }
  void DrawBandBox(CMapView&) override { calls.push_back("band"); }
  void DrawTerrainMeshes(CMapView&) override { calls.push_back("meshes"); }
  void DrawUnits(CMapView&) override { calls.push_back("units"); }
  void DrawEffects(CMapView&) override { calls.push_back("effects"); }
  void DrawPointerHighlight(CMapView&) override { calls.push_back("pointer"); }
  void DrawHudOverlays(CMapView&) override { calls.push_back("hud"); }
  std::vector<std::string> calls;
};

class MapFrame : public MapViewFixture {
 protected:
  MapFrame() {
    view.passes = &passes;
    Map(200, 100, false);
    Lay();
  }
  // A frame `dt` milliseconds after the last.
  void Frame(uint32_t dt) {
    // The old tick is saved before the new one is set, so the two differ by exactly dt; the other
    // way round the delay would be zero.
    gui.previousFrameTick = gui.frameTick;
    gui.frameTick += dt;
    view.DrawFrame();
  }
  RecordingPasses passes;
};

TEST_F(MapFrame, AZoomTargetIsReachedIn250Milliseconds) {
  view.DrawFrame();
  view.zoomTarget = 2.0f;
  Frame(125);
  EXPECT_FLOAT_EQ(view.zoom, 1.5f) << "half the way in half the time";
  EXPECT_EQ(view.zoomTarget, 2.0f);
  // From 1.5 only 125 ms of the way are left, so this frame has time to spare and must stop on
  // 2.0, not run past it.
  Frame(250);
  EXPECT_FLOAT_EQ(view.zoom, 2.0f);
  // One more frame is allowed for the target to be dropped. Zero means no target, and the frame
  // after shows that the zoom does not drift towards it.
  Frame(16);
  EXPECT_EQ(view.zoomTarget, 0.0f) << "reached: the target goes";
  Frame(16);
  EXPECT_FLOAT_EQ(view.zoom, 2.0f);
}

TEST_F(MapFrame, ALongPauseCountsAsOneSecond) {
  EXPECT_EQ(FrameDelay(1000, 1250), 250u);
  // 8000 ms have passed, which is cut to 1000. The next check relies on unsigned subtraction: 0x10
  // - 0xFFFFFF00 wraps to 0x110, or 272 ms.
  EXPECT_EQ(FrameDelay(1000, 9000), 1000u);
  EXPECT_EQ(FrameDelay(0xFFFFFF00u, 0x10u), 0x110u) << "across the tick count's wrap";
  // The wheel spent over a second, then over ten: the same step.
  view.DrawFrame();
  float zoomAfter[2], impulseAfter[2];
  for (const int i : {0, 1}) {
    view.SetZoom(4.0f, true);
    view.wheelImpulse = 5000.0f;
    Frame(i == 0 ? 1000 : 10000);
    zoomAfter[i] = view.zoom;
    impulseAfter[i] = view.wheelImpulse;
  }
  // Without this the two equalities below would also hold if the wheel did nothing at all.
  EXPECT_LT(zoomAfter[0], 4.0f);
  EXPECT_EQ(zoomAfter[1], zoomAfter[0]);
  EXPECT_EQ(impulseAfter[1], impulseAfter[0]);
}

TEST_F(MapFrame, TheWheelSpendsItsImpulseAndNeverPassesTheLimits) {
  view.DrawFrame();
  view.wheelImpulse = 0.3f;  // smaller than a step (16 x 0.48 / 16): spent in one frame
  Frame(16);
  EXPECT_EQ(view.wheelImpulse, 0.0f);
  EXPECT_LT(view.zoom, 1.0f) << "a positive impulse zooms in";
  for (const float impulse : {100000.0f, -100000.0f}) {
    view.wheelImpulse = impulse;
    // Ends once the impulse is spent; the cap of 200 frames keeps an impulse that never runs out
    // from hanging the test.
    for (int frame = 0; frame < 200 && view.wheelImpulse != 0.0f; ++frame) {
      Frame(16);
      ASSERT_GE(view.zoom, view.minimumZoom);
      ASSERT_LE(view.zoom, view.maximumZoom);
    }
    // A smaller zoom value is closer in, so a positive impulse ends at the minimum.
    EXPECT_FLOAT_EQ(view.zoom, impulse > 0 ? view.minimumZoom : view.maximumZoom);
  }
}

TEST_F(MapFrame, TheMapClearsWithTheGamesColourOrTheEditorsAndOnlyTheDepthOverImagery) {
  device->ForgetRecords();
  view.DrawFrame();
  ASSERT_FALSE(device->clears.empty());
  EXPECT_EQ(device->clears.back().colour, Options().optionColors[11]);
  EXPECT_EQ(device->clears.back().flags, clear_flags::kTarget | clear_flags::kZBuffer);
  EXPECT_EQ(device->GetViewport(), (Viewport{0, 0, kBoxWidth, kBoxHeight, 0.0f, 1.0f}));
  gui.mode = CGuiManager::kModeMapEditor;
  view.DrawFrame();
  EXPECT_EQ(device->clears.back().colour, Options().optionColors[12]);
  world.header.mapFlags |= map_flags::kWorldImagery;
  view.DrawFrame();
  EXPECT_EQ(device->clears.back().flags, clear_flags::kZBuffer);
}

TEST_F(MapFrame, ThePassesRunInTheirFixedOrder) {
  view.DrawFrame();
  EXPECT_EQ(passes.calls, (std::vector<std::string>{"hexes", "grid", "empty hexes", "routes", "overlays", "selected",
                                                    "band", "units", "effects", "pointer", "hud"}));
  // With world imagery, pitched and close: the imagery, the decorations (faded from zoom 0.8 on)
  // and the 3-D terrain meshes too.
  passes.calls.clear();
  // Imagery takes the place of the "hexes" pass rather than adding to it.
  world.header.mapFlags |= map_flags::kWorldImagery;
  view.zoom = 0.4f;
  view.pitchDegrees = 20.0f;
  view.DrawFrame();
  EXPECT_EQ(passes.calls,
            (std::vector<std::string>{"imagery", "decorations 1.000000", "grid", "empty hexes", "routes", "overlays",
                                      "selected", "band", "meshes", "units", "effects", "pointer", "hud"}));
  passes.calls.clear();
  Options().mapRuntimeFlags |= 0x10000;  // 3-D terrain switched off
  view.zoom = 1.2f;
  view.DrawFrame();
  EXPECT_EQ(passes.calls[1], "decorations 0.500000");
  EXPECT_EQ(std::count(passes.calls.begin(), passes.calls.end(), "meshes"), 0);
}

TEST_F(MapFrame, TheFrameLeavesTheMinimapMarkedAndItsDeviceResourcesGoWithTheTextures) {
  Cobjects host;
  host.rect = {0, 0, 200, 100};
  view.AttachMinimap(&host);
  // Cleared by hand so that a set bit afterwards can only come from DrawFrame.
  view.MinimapPicture()->state &= ~object_state::kNeedsRedraw;
  view.DrawFrame();
  EXPECT_TRUE(view.MinimapPicture()->state & object_state::kNeedsRedraw);
  EXPECT_TRUE(view.frameResources.hexMaskLooked);
  gui.ReleaseTextures();
  EXPECT_FALSE(view.frameResources.hexMaskLooked);
  EXPECT_EQ(view.frameResources.hexMask, nullptr);
  view.DrawFrame();
  EXPECT_TRUE(view.frameResources.hexMaskLooked) << "looked up again on the next frame";
}

TEST_F(MapFrame, TheZoomKeepsThePointUnderThePressedPointer) {
  Options().flagWords[1] |= 1u << 25;  // "bmouseptzoom:"
  gui.mapBoxObject->owner.hap = &view.mapBox;
  Platform().pressedObject = gui.mapBoxObject;
  view.CentreOnHex(PackHexPosition(100, 50));
  view.DrawFrame();
  gui.pointerX = 300;
  gui.pointerY = 200;
  // Zoom is map pixels per screen pixel, so the point under the pointer is camera + pointer x
  // zoom. Going from 1.0 to 1.5 with the pointer at 300, 200, the camera has to move back by 150
  // across and 100 down to keep that point in place.
  const float mapX = view.cameraX + 300 * view.zoom, mapY = view.cameraY + 200 * view.zoom;
  view.zoomTarget = 1.5f;
  // 300 ms is more than the 250 a target takes, so the whole zoom happens in this one frame.
  Frame(300);
  EXPECT_FLOAT_EQ(view.cameraX + 300 * view.zoom, mapX);
  EXPECT_FLOAT_EQ(view.cameraY + 200 * view.zoom, mapY);
}

}  // namespace map_frame_test
