// The splash pictures on the null device: fade in, cross-fade, a missing picture passed over, the
// key-or-click rule, and every picture released afterwards.
#include "app/splash_screens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/app_settings.h"
#include "gui/platform_object.h"
#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gfx/png_writer.h"
#include "gfx/texture_list.h"
#include "platform/tick_count.h"
#include "support/scoped_current_folder.h"
#include "support/temp_folder.h"

namespace splash_screens_test {

class SplashScreens : public testing::Test {
 protected:
  void SetUp() override {
    App() = CApp{};
    Platform().keyOrClick = false;
    auto owned = std::make_unique<NullRenderDevice>(640, 480);
    device = owned.get();
    ASSERT_EQ(Graphics().AttachDevice(std::move(owned)), kResultOk);
    platform::SetTickSource([this] { return now += 5; });
  }
  void TearDown() override {
    platform::SetTickSource({});
    Platform().keyOrClick = false;
    FreeTextureList();
  }

  // Pictures are told apart by their width (their textures are freed by the time a test looks).
  void WritePicture(const char* name, uint32_t width) {
    ASSERT_TRUE(WritePng(folder.path() / "GRAPHICS" / name, width, 4, std::vector<uint32_t>(width * 4, 0xFFFFFFFFu)));
  }
  static uint32_t WidthDrawn(const NullRenderDevice::DrawRecord& draw) {
    return draw.textures[0] ? draw.textureDescs[0].width : 0;
  }

  // The widths of the pictures drawn, in order of first appearance.
  std::vector<uint32_t> PicturesDrawn() const {
    std::vector<uint32_t> order;
    for (const auto& draw : device->draws) {
      const uint32_t width = WidthDrawn(draw);
      if (width && std::find(order.begin(), order.end(), width) == order.end()) order.push_back(width);
    }
    return order;
  }

  TempFolder folder;
  ScopedCurrentFolder current{folder.path()};
  NullRenderDevice* device = nullptr;
  uint32_t now = 1000;
};

TEST_F(SplashScreens, AMissingPictureIsPassedOverAndEveryPictureIsReleased) {
  std::filesystem::create_directories(folder.path() / "GRAPHICS");
  WritePicture("PUBSPLASH.PNG", 4);
  WritePicture("SPLASHBOX.PNG", 8);  // "SPLASH.PNG" is missing
  const int32_t texturesBefore = Textures().Count();

  EXPECT_EQ(ShowSplashScreens(), 0);

  EXPECT_EQ(PicturesDrawn(), (std::vector<uint32_t>{4, 8}));
  // The second picture cross-fades from the first: a frame draws the first, then the second over it.
  bool crossFaded = false;
  for (size_t i = 1; i < device->draws.size(); ++i)
    crossFaded |= WidthDrawn(device->draws[i - 1]) == 4 && WidthDrawn(device->draws[i]) == 8;
  EXPECT_TRUE(crossFaded);
  EXPECT_EQ(Textures().Count(), texturesBefore);
}

TEST_F(SplashScreens, AClickEndsTheFirstFadeAndIsForgottenAfterIt) {
  std::filesystem::create_directories(folder.path() / "GRAPHICS");
  WritePicture("PUBSPLASH.PNG", 4);
  WritePicture("SPLASH.PNG", 8);
  Platform().keyOrClick = true;
  EXPECT_EQ(ShowSplashScreens(), 0);
  // The first fade stops at once (one fading frame and the final one); the second runs its course.
  EXPECT_GT(device->presents, 20u);
  EXPECT_FALSE(Platform().keyOrClick);
}

TEST_F(SplashScreens, WithoutPicturesOnlyTheClearedFrameIsShown) {
  EXPECT_EQ(ShowSplashScreens(), 0);
  EXPECT_EQ(device->presents, 1u);
  EXPECT_TRUE(device->draws.empty());
}

}  // namespace splash_screens_test
