// The timed fade: frames until the duration has passed, then picture A opaque.
#include "graphics_fixture.h"
#include "platform/tick_count.h"

namespace fade_test {

// Runs the fade against a clock that moves on only when it is read, so even a long fade ends after
// a bounded number of looks and no test waits in real time. Each test calls FadeTransition once or
// per mode, then judges it by the draws and the present count left on the device.
class Fade : public GraphicsFixture {
 protected:
  void SetUp() override {
    GraphicsFixture::SetUp();
    platform::SetTickSource([this] { return ++now; });  // the clock moves one millisecond per look
  }
  void TearDown() override {
    // The lambda holds this fixture's address, so it is taken out before the fixture goes away.
    platform::SetTickSource(nullptr);
    GraphicsFixture::TearDown();
  }
  uint32_t now = 1000;
};

TEST_F(Fade, ZeroDurationDrawsAtMostOneFadingFrameThenTheFinalFrame) {
  const BatchTexture picture = MakeTexture(16, 16);
  for (int mode : {0, 1, 2}) {
    device->ForgetRecords();
    // Counted afresh for each mode, so the limits below apply to one fade.
    device->presents = 0;
    ASSERT_EQ(graphics.FadeTransition(mode, picture, picture, nullptr, 0, false), kResultOk);
    EXPECT_GE(device->presents, 1u);
    EXPECT_LE(device->presents, 2u);
    ASSERT_FALSE(device->draws.empty());
    const auto& last = device->draws.back();
    EXPECT_EQ(last.textures[0], picture.device);
    EXPECT_EQ(last.primitiveCount, 2u);
    EXPECT_EQ(Colour(last, 0, 16), 0xFFFFFFFFu);
  }
}

TEST_F(Fade, FadeInLightensFromBlackAndEndsOnThePicture) {
  const BatchTexture picture = MakeTexture(16, 16);
  ASSERT_EQ(graphics.FadeTransition(1, picture, BatchTexture{}, nullptr, 200, false), kResultOk);
  std::vector<uint32_t> blackAlphas;
  // A draw without a texture is the black cover; its alpha is the top byte of the colour.
  for (const auto& draw : device->draws)
    if (draw.textures[0] == nullptr) blackAlphas.push_back(Colour(draw, 0, 16) >> 24);
  ASSERT_GE(blackAlphas.size(), 3u);
  // 0.9 of 255 is about 229, so 200 leaves room for the ticks that pass before the first draw.
  EXPECT_GT(blackAlphas.front(), 200u);  // starts near 0.9 black
  for (size_t i = 1; i < blackAlphas.size(); ++i) EXPECT_LE(blackAlphas[i], blackAlphas[i - 1]);
  EXPECT_EQ(device->draws.back().textures[0], picture.device);
  EXPECT_GT(device->presents, blackAlphas.size());  // the last frames have no black left
}

TEST_F(Fade, KeyOrClickEndsTheFade) {
  Platform().keyOrClick = true;
  ASSERT_EQ(graphics.FadeTransition(0, MakeTexture(4, 4), BatchTexture{}, nullptr, 100000, false), kResultOk);
  EXPECT_EQ(device->presents, 2u);
  Platform().keyOrClick = false;
}

}  // namespace fade_test
