// The frame recorder in front of the null device: a frame that draws what the screen shows is
// neither drawn nor presented, and anything that changes the picture is.
#include "gfx/frame_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gui/platform_object.h"
#include "platform/app_settings.h"

namespace frame_recorder_test {

constexpr uint32_t kWidth = 320, kHeight = 240;

class FrameRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App() = CApp{};
    auto inner = std::make_unique<NullRenderDevice>(kWidth, kHeight);
    device = inner.get();
    auto owned = std::make_unique<FrameRecorder>(std::move(inner));
    recorder = owned.get();
    ASSERT_EQ(graphics.AttachDevice(std::move(owned)), kResultOk);
    texture = MakeTexture();
  }
  void TearDown() override { App() = CApp{}; }

  DeviceTexturePtr MakeTexture() {
    std::vector<TextureLevel> levels;
    levels.push_back(TextureLevel{8, 8, std::vector<uint8_t>(8 * 8 * 4, 0x80)});
    return std::make_shared<DeviceTexture>(SurfaceDesc{TextureFormat::kA8R8G8B8, 8, 8}, std::move(levels));
  }

  void Quad(float left, const DeviceTexturePtr& with) {
    graphics.AddQuad(BatchTexture{with.get(), 8, 8, 1.0f, true},
                     {{{left, 10}, {left + 20, 30}, {left, 30}, {left + 20, 10}}}, 0.5f, false, false, 0xFFFFFFFFu,
                     nullptr, 3, nullptr, BatchTexture{});
  }

  // A frame as the GUI draws one: the whole back buffer cleared, then `draw`; true when presented.
  bool Frame(const std::function<void()>& draw) {
    const uint32_t presents = device->presents;
    graphics.BeginScene();
    graphics.Clear();
    draw();
    graphics.EndScene();
    graphics.Present();
    EXPECT_EQ(graphics.LastFrameShown(), device->presents != presents);
    return device->presents != presents;
  }

  CGraphics graphics;
  NullRenderDevice* device = nullptr;
  FrameRecorder* recorder = nullptr;
  DeviceTexturePtr texture, other = MakeTexture();
};

TEST_F(FrameRecorderTest, OnlyAFrameThatChangesThePictureIsDrawnAndPresented) {
  struct Case {
    const char* what;
    std::function<void()> before;  // between the two frames
    std::function<void()> second;  // the second frame's drawing; the first draws Quad(50, texture)
    bool shown;
  } cases[] = {
      {"nothing", [] {}, [this] { Quad(50, texture); }, false},
      {"a quad moved", [] {}, [this] { Quad(70, texture); }, true},
      {"the texture's pixels", [this] { texture->MarkChanged(); }, [this] { Quad(50, texture); }, true},
      {"another texture", [] {}, [this] { Quad(50, other); }, true},
      {"a state the frame starts from", [this] { recorder->SetRenderState(RenderState::kTextureFactor, 7); },
       [this] { Quad(50, texture); }, true},
      {"the window lost its picture", [this] { recorder->ForgetShownFrame(); }, [this] { Quad(50, texture); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A frame starts from the state the last one left: the second of two frames settles it.
    EXPECT_TRUE(Frame([&] { Quad(50, texture); }));
    Frame([&] { Quad(50, texture); });
    const size_t drawsBefore = device->draws.size();
    c.before();
    EXPECT_EQ(Frame(c.second), c.shown);
    EXPECT_EQ(device->draws.size() != drawsBefore, c.shown);
    recorder->ForgetShownFrame();  // the next case starts from a presented frame
  }
}

// Without a clear of the whole back buffer first, a frame draws over what was there: drawing it
// again could change the picture, so it is always drawn.
TEST_F(FrameRecorderTest, AFrameThatDoesNotClearEverythingFirstIsAlwaysPresented) {
  const auto partial = [this] {
    graphics.BeginScene();
    Quad(50, texture);
    graphics.EndScene();
    graphics.Present();
  };
  partial();
  const uint32_t presents = device->presents;
  partial();
  EXPECT_EQ(device->presents, presents + 1);
}

TEST_F(FrameRecorderTest, AReadBackDrawsWhatIsPendingFirst) {
  EXPECT_TRUE(Frame([&] { Quad(50, texture); }));
  graphics.BeginScene();
  graphics.Clear();
  Quad(60, texture);
  graphics.EndScene();
  const size_t drawsBefore = device->draws.size();
  device->ReadBackBuffer();  // the null device's own, for comparison: nothing drawn yet
  EXPECT_EQ(device->draws.size(), drawsBefore);
  recorder->ReadBackBuffer();
  EXPECT_GT(device->draws.size(), drawsBefore);
  const uint32_t presents = device->presents;
  graphics.Present();
  EXPECT_EQ(device->presents, presents + 1);
}

}  // namespace frame_recorder_test
