// The frame: its order as a call trace in each mode, the full refresh requested from any thread,
// the frame-rate measurement, the fade and the hover popup that the pointer leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "gui_fixture.h"

namespace gui_frame_test {

using Calls = std::vector<std::string>;

class GuiFrame : public GuiFixture {};

TEST_F(GuiFrame, DrawsInOrderWithTheMapUnderTheScreensOnlyInTheEditorAndInGame) {
  // The map is drawn before the background surface is copied, and both come before the object
  // tree, so screens end up on top. The two menu rows differ only in the surface and must never
  // show DrawMapFrame.
  const struct {
    int mode;
    bool background;
    Calls expected;
  } cases[] = {
      {CGuiManager::kModeMenu, false, {"BeginScene", "DrawTree(menuroot)", "EndScene", "Present"}},
      {CGuiManager::kModeMenu, true, {"BeginScene", "CopyToBackBuffer", "DrawTree(menuroot)", "EndScene", "Present"}},
      {CGuiManager::kModeMapEditor, false, {"BeginScene", "DrawMapFrame", "DrawTree(menuroot)", "EndScene", "Present"}},
      {CGuiManager::kModeGame, true,
       {"BeginScene", "DrawMapFrame", "CopyToBackBuffer", "DrawTree(menuroot)", "EndScene", "Present"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    gui.mode = c.mode;
    // Whether CopyToBackBuffer appears depends on this pointer being set, so a texture without
    // levels is enough.
    gui.backgroundSurface = c.background ? std::make_shared<DeviceTexture>(SurfaceDesc{}, std::vector<TextureLevel>{}) : nullptr;
    // A root still marked for redraw would be traced as "DrawTree(menuroot, marked)" and match
    // none of the expected lists.
    gui.menuRoot->state &= ~object_state::kNeedsRedraw;
    // Both this and timerBusy start out set, so the checks below prove that the frame itself
    // clears them.
    gui.frameFlags = CGuiManager::kFrameFlagMapScrolled;
    gui.timerBusy = true;
    out.calls.clear();
    gui.UpdateFrame();
    EXPECT_EQ(out.calls, c.expected);
    EXPECT_EQ(gui.frameFlags, 0u);
    EXPECT_FALSE(gui.timerBusy);
  }
}

// The trace is not cleared first, so it must also be empty after the fixture's own set-up.
TEST_F(GuiFrame, NothingHappensWithoutARoot) {
  gui.currentRoot = nullptr;
  gui.UpdateFrame();
  EXPECT_TRUE(out.calls.empty());
}

TEST_F(GuiFrame, ADeviceThatLosesTheBackBufferRedrawsTheWholeTreeEachFrame) {
  for (bool keeps : {true, false}) {
    out.keepsBackBuffer = keeps;
    gui.menuRoot->state &= ~object_state::kNeedsRedraw;
    out.calls.clear();
    gui.UpdateFrame();
    // Entry 0 is BeginScene; in the menu without a background surface the tree comes straight
    // after it.
    EXPECT_EQ(out.calls[1], keeps ? "DrawTree(menuroot)" : "DrawTree(menuroot, marked)");
  }
}

TEST_F(GuiFrame, AFullRefreshRequestedFromOtherThreadsRefreshesOnceOnTheWindowThread) {
  RecordingScreen& menu = AddScreen("MENU");
  menu.Open(0, gui.menuScreenParent);
  menu.events.clear();
  std::vector<std::thread> simulation;
  for (int t = 0; t < 4; ++t)
    simulation.emplace_back([this] {
      for (int i = 0; i < 1000; ++i) gui.RequestFullRefresh();
    });
  // Frames run while the requests arrive, so how many refreshes happen here depends on timing and
  // is not checked.
  for (int frame = 0; frame < 50; ++frame) gui.UpdateFrame();
  for (std::thread& thread : simulation) thread.join();
  // Takes up a request left over from after the last of the 50 frames; otherwise the check for a
  // quiet frame below could fail by chance.
  gui.UpdateFrame();
  menu.events.clear();
  gui.UpdateFrame();  // no request since the last frame
  EXPECT_TRUE(menu.events.empty());
  gui.RequestFullRefresh();
  gui.UpdateFrame();
  EXPECT_EQ(menu.events, (std::vector<std::string>{"Content(MENU)", "Content(MENU)"}));  // both passes
}

TEST(FrameRate, TwentyFramesGiveTheRateAndAnInstantRunStaysFinite) {
  // The rate is 20 * 1000 / elapsed ms. In the last row the unsigned difference 0x100 - 0xFFFFFF00
  // wraps to 0x200 = 512, and 20000 / 512 = 39.0625.
  const struct {
    uint32_t start, end;
    float fps;
  } cases[] = {
      {1000, 2000, 20.0f},        // 20 frames in a second
      {1000, 1000, 20000.0f},     // no measurable time: counted as 1 ms
      {5000, 4000, 20000.0f},     // the clock went backwards
      {0xFFFFFF00u, 0x00000100u, 39.0625f},  // 512 ms across the wrap
  };
  for (const auto& c : cases) {
    FrameRateCounter counter;
    counter.measurementTick = c.start;
    // Counts one frame short of a full measurement; the call after the loop completes it.
    for (uint32_t frame = 1; frame < FrameRateCounter::kFramesPerMeasurement; ++frame)
      EXPECT_FALSE(counter.CountFrame(c.end));
    EXPECT_TRUE(counter.CountFrame(c.end));
    EXPECT_FLOAT_EQ(counter.framesPerSecond, c.fps);
    EXPECT_EQ(counter.frameCounter, 0u);
    // The end of one measurement is the start of the next.
    EXPECT_EQ(counter.measurementTick, c.end);
  }
}

TEST_F(GuiFrame, TheFadeDrawsAWhiteQuadThatThinsOutAndAFutureStartIsDropped) {
  // Alpha falls linearly from 255: after 250 of 1000 ms it is 255 * 0.75 = 191.25, cut to 191.
  // Once the full duration has passed the start tick is zeroed, while the editor leaves it
  // untouched.
  const struct {
    int mode;
    uint32_t start, now;
    const char* quad;  // null: none
    uint32_t startAfter;
  } cases[] = {
      {CGuiManager::kModeMenu, 1000, 1250, "DrawScreenQuad(0, 0, 800, 600, alpha 191)", 1000},
      {CGuiManager::kModeGame, 1000, 1000, "DrawScreenQuad(0, 0, 800, 600, alpha 255)", 1000},
      {CGuiManager::kModeMenu, 1000, 2000, nullptr, 0},      // over
      {CGuiManager::kModeMenu, 5000, 1000, nullptr, 0},      // starts in the future: a clock wrap
      {CGuiManager::kModeMapEditor, 1000, 1250, nullptr, 1000},  // no fade over the editor
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    gui.mode = c.mode;
    gui.fadeStartTick = c.start;
    gui.fadeDurationMs = 1000;
    out.tick = c.now;
    out.calls.clear();
    gui.UpdateFrame();
    const bool drawn = std::find_if(out.calls.begin(), out.calls.end(), [](const std::string& call) {
                         return call.starts_with("DrawScreenQuad");
                       }) != out.calls.end();
    EXPECT_EQ(drawn, c.quad != nullptr);
    if (c.quad) {
      // EndScene and Present are the last two calls, which puts the quad third from the end.
      EXPECT_EQ(out.calls[out.calls.size() - 3], c.quad);  // after the tree, before the scene ends
      // The root stays marked so that the next frame draws the tree afresh under a thinner quad.
      EXPECT_TRUE(gui.menuRoot->state & object_state::kNeedsRedraw);
    }
    EXPECT_EQ(gui.fadeStartTick, c.startAfter);
  }
}

TEST_F(GuiFrame, LeavingAHoverPopupClosesItAndAMoveClearsTheTooltip) {
  RecordingScreen& hover = AddScreen("HOVER", 0, 100, 100);
  ASSERT_EQ(gui.OpenPopup(hover.root, popup_flags::kHover, 50, 50, 0, 0, 0, 800, 600), 0);
  gui.hoverPopup = hover.root;
  gui.hoverPopupOpen = true;
  gui.toolTipShown = true;

  out.pointerX = out.pointerY = 100;  // inside
  gui.UpdateFrame();
  EXPECT_EQ(hover.root->parent != nullptr, true);
  EXPECT_FALSE(gui.toolTipShown);
  EXPECT_EQ(gui.pointerX, 100);

  // The popup lies at 50 and is 100 wide, so it covers 50 to 149. The pointer's y stays at 100, so
  // x alone takes it outside.
  out.pointerX = 150;  // the right edge is outside
  gui.UpdateFrame();
  // Closing detaches the root from the tree but does not destroy it, as the fixture's screen list
  // still owns the screen.
  EXPECT_EQ(hover.root->parent, nullptr);
  EXPECT_EQ(gui.hoverPopup, nullptr);
  EXPECT_EQ(gui.lastClosedHoverPopup, hover.root);
  EXPECT_EQ(gui.PopupCount(), 0);
}

}  // namespace gui_frame_test
