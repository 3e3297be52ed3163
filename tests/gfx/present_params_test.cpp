// Presentation parameters: sizes, back-buffer format candidates, the adapter fall-back, the depth
// format and the first-run adjustments.
#include <set>

#include "graphics_fixture.h"

namespace present_params_test {

// Answers the display questions from sets a test can change, so no real adapter is needed. As it
// starts, only adapter 0 is accepted, with two back-buffer formats.
struct ScriptedChecks : DisplayChecks {
  std::set<std::pair<uint32_t, TextureFormat>> types{{0, TextureFormat::kX8R8G8B8}, {0, TextureFormat::kR5G6B5}};
  std::set<DepthFormat> depths{DepthFormat::kD32, DepthFormat::kD24X8, DepthFormat::kD24S8, DepthFormat::kD16};
  uint64_t memory = 4'000'000'000;
  // Keeps each device type question in order, accepted or not, so a test can check the sequence of
  // attempts as well as the outcome.
  std::vector<std::pair<uint32_t, TextureFormat>> asked;

  bool CheckDeviceType(uint32_t adapter, TextureFormat format, bool) override {
    asked.push_back({adapter, format});
    return types.count({adapter, format}) != 0;
  }
  bool CheckDepthFormat(uint32_t adapter, TextureFormat, DepthFormat depth) override {
    return adapter == 0 && depths.count(depth) != 0;
  }
  TextureFormat DisplayFormat() override { return TextureFormat::kX8R8G8B8; }
  void ScreenSize(int& w, int& h) override { w = 1920, h = 1080; }
  void VirtualScreenSize(int& w, int& h) override { w = 1920, h = 1080; }
  uint64_t PhysicalMemory() override { return memory; }
};

class PresentParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // App() is shared by all tests, so it is reset before and after each one. Setting
    // kUserKeyFound keeps the first-run adjustments from changing the settings a test has chosen.
    App() = CApp{};
    App().SetFlag(settings_bits::kUserKeyFound, true);
    graphics.SetDisplayChecks(&checks);
  }
  void TearDown() override { App() = CApp{}; }
  CGraphics graphics;
  ScriptedChecks checks;
};

TEST_F(PresentParamsTest, ZeroWidthTakesScreenAndSixteenBitsChoosesR5G6B5) {
  App().displayWidth = 0;
  App().displayHeight = 600;
  App().bitsPerPixel = 16;
  graphics.fullscreen = 1;
  ASSERT_EQ(graphics.SetupPresentParams(), kResultOk);
  EXPECT_EQ(graphics.present.width, 1920u);
  // The height of 600 is given up together with the zero width: the screen supplies both sizes.
  EXPECT_EQ(graphics.present.height, 1080u);
  EXPECT_EQ(graphics.present.backBufferFormat, TextureFormat::kR5G6B5);
  EXPECT_FALSE(graphics.present.windowed);
}

TEST_F(PresentParamsTest, FailingAdapterFallsBackToAdapterZero) {
  App().adapterNumber = 2;
  App().bitsPerPixel = 32;
  graphics.fullscreen = 1;
  ASSERT_EQ(graphics.SetupPresentParams(), kResultOk);
  EXPECT_EQ(graphics.adapter, 0u);
  EXPECT_EQ(graphics.present.backBufferFormat, TextureFormat::kX8R8G8B8);
  // Adapter 2 is refused once and adapter 0 is then asked for the same format, with no other
  // question between.
  const std::vector<std::pair<uint32_t, TextureFormat>> expected = {{2, TextureFormat::kX8R8G8B8},
                                                                     {0, TextureFormat::kX8R8G8B8}};
  EXPECT_EQ(checks.asked, expected);

  graphics.fullscreen = 0;
  App().adapterNumber = 1;
  ASSERT_EQ(graphics.SetupPresentParams(), kResultOk);
  EXPECT_EQ(graphics.adapter, 0u);
  EXPECT_TRUE(graphics.present.windowed);

  // With no type accepted, falling back to adapter 0 does not help either and the setup fails.
  checks.types.clear();
  EXPECT_EQ(graphics.SetupPresentParams(), kResultFail);
}

TEST_F(PresentParamsTest, DepthBitsChooseTheDepthFormat) {
  struct Case {
    int depthBits;
    std::set<DepthFormat> acceptable;
    DepthFormat chosen;
    int stencil;
  };
  // The wanted depth comes first where it is offered: 16 bits choose kD16 although kD32 is there
  // too. With 24 bits and no kD24X8, a format with stencil bits is taken, even ahead of kD16. With
  // nothing on offer the setup still succeeds, without a depth buffer.
  const Case cases[] = {
      {16, {DepthFormat::kD32, DepthFormat::kD16}, DepthFormat::kD16, 0},
      {24, {DepthFormat::kD32, DepthFormat::kD24X8, DepthFormat::kD16}, DepthFormat::kD24X8, 0},
      {32, {DepthFormat::kD32, DepthFormat::kD24X8, DepthFormat::kD16}, DepthFormat::kD32, 0},
      {24, {DepthFormat::kD24S8, DepthFormat::kD16}, DepthFormat::kD24S8, 8},
      {24, {DepthFormat::kD15S1}, DepthFormat::kD15S1, 1},
      {24, {}, DepthFormat::kNone, 0},
  };
  for (const Case& c : cases) {
    App().depthBits = c.depthBits;
    checks.depths = c.acceptable;
    ASSERT_EQ(graphics.SetupPresentParams(), kResultOk);
    EXPECT_EQ(graphics.present.depthFormat, c.chosen) << c.depthBits;
    EXPECT_EQ(graphics.present.autoDepthStencil, c.chosen != DepthFormat::kNone);
    // One CGraphics serves all the cases, so the last one also shows that the count goes back from
    // 1 to 0.
    EXPECT_EQ(graphics.stencilBits, c.stencil);
  }
}

TEST_F(PresentParamsTest, FirstRunAdjustsSettingsToMemory) {
  struct Case {
    uint64_t memory;
    int bits;
    bool qualityKept;
    uint32_t mapLevel;
  };
  const Case cases[] = {{400'000'000, 16, false, 5}, {800'000'000, 32, false, 5},
                        {1'500'000'000, 32, true, 3}, {3'000'000'000, 32, true, 1}};
  for (const Case& c : cases) {
    // A fresh CApp drops the kUserKeyFound set in SetUp, which makes every case a first run again.
    App() = CApp{};
    App().SetFlag(settings_bits::kTbitshires, true);
    App().mapDetailLevel = 3;
    checks.memory = c.memory;
    // The map level starts at 3 each time: the two smaller memories raise it to 5, 1.5 billion
    // bytes leave it and 3 billion lower it to 1.
    ASSERT_EQ(graphics.SetupPresentParams(), kResultOk);
    EXPECT_EQ(App().bitsPerPixel, c.bits) << c.memory;
    EXPECT_EQ(App().Flag(settings_bits::kTbitshires), c.qualityKept) << c.memory;
    EXPECT_EQ(App().mapDetailLevel, c.mapLevel) << c.memory;
  }
  App().SetFlag(settings_bits::kUserKeyFound, true);  // not the first run: nothing changes
  // The last case left the level at 1, so it is put back to 3; on a first run so little memory
  // would have changed it.
  App().mapDetailLevel = 3;
  checks.memory = 100;
  ASSERT_EQ(graphics.SetupPresentParams(), kResultOk);
  EXPECT_EQ(App().mapDetailLevel, 3u);
}

// Either a window as large as the screen or a true first argument gives a popup, and the latter
// replaces the 800 asked for with the screen's 1920. Otherwise the size is kept and the window
// stands in from the left edge.
TEST(WindowPlacementTest, ScreenSizedWindowIsBorderlessAtOrigin) {
  const WindowPlacement popup = ChooseWindowPlacement(false, 1920, 1080, 1920, 1080);
  EXPECT_TRUE(popup.popup);
  EXPECT_EQ(popup.x, 0);
  EXPECT_EQ(popup.y, 0);
  const WindowPlacement asked = ChooseWindowPlacement(true, 800, 600, 1920, 1080);
  EXPECT_TRUE(asked.popup);
  EXPECT_EQ(asked.width, 1920);
  const WindowPlacement framed = ChooseWindowPlacement(false, 800, 600, 1920, 1080);
  EXPECT_FALSE(framed.popup);
  EXPECT_EQ(framed.width, 800);
  EXPECT_GT(framed.x, 0);
}

}  // namespace present_params_test
