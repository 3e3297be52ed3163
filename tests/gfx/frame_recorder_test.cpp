// The frame recorder in front of the null device: a frame that draws what the screen shows is
// neither drawn nor presented, and anything that changes the picture is; a marked picture that
// frames draw again is put back instead of drawn, and anything that changes it is drawn.
#include "gfx/frame_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "gfx/graphics.h"
#include "gfx/null_render_device.h"
#include "gui/platform_object.h"
#include "platform/app_settings.h"

namespace frame_recorder_test {

constexpr uint32_t kWidth = 320, kHeight = 240;

// The null device with a kept picture: it counts what it keeps and puts back.
class PictureKeepingDevice : public NullRenderDevice {
 public:
  using NullRenderDevice::NullRenderDevice;
  bool KeepPicture(const Viewport* depthArea) override {
    ++kept;
    keptDepth = depthArea != nullptr ? std::optional<Viewport>(*depthArea) : std::nullopt;
    return !refuse;
  }
  bool refuse = false;
  void PutBackPicture(const Viewport* depthArea) override {
    ++putBack;
    putBackDepth = depthArea != nullptr ? std::optional<Viewport>(*depthArea) : std::nullopt;
  }
  uint32_t kept = 0, putBack = 0;
  std::optional<Viewport> keptDepth, putBackDepth;
};

class FrameRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App() = CApp{};
    auto inner = std::make_unique<PictureKeepingDevice>(kWidth, kHeight);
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

  // A frame whose picture is marked after `before`, then `after` drawn; every frame is drawn.
  void MarkedFrame(const std::function<void()>& before, const std::function<void()>& after) {
    recorder->ShowEveryFrame(true);
    graphics.BeginScene();
    graphics.Clear();
    recorder->SetRenderState(RenderState::kZEnable, 0);
    before();
    graphics.MarkPicture();
    after();
    graphics.EndScene();
    graphics.Present();
  }

  CGraphics graphics;
  PictureKeepingDevice* device = nullptr;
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

// A frame that fills the quad batch more than once (it starts over at the front of its buffer, so
// the buffer's bytes change within every frame) draws what the last one drew when it queues the same.
TEST_F(FrameRecorderTest, AFrameThatRefillsABatchFromItsStartIsNotPresentedAgain) {
  const auto many = [this] {
    for (int i = 0; i < 150; ++i) Quad(static_cast<float>(i), texture);
  };
  EXPECT_TRUE(Frame(many));
  Frame(many);
  EXPECT_FALSE(Frame(many));
  EXPECT_FALSE(Frame(many));
  EXPECT_TRUE(Frame([&] {
    many();
    Quad(500, texture);
  })) << "one quad more";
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

TEST_F(FrameRecorderTest, AMarkedPictureTwoFramesDrewAlikeIsPutBackUntilSomethingBeforeTheMarkChanges) {
  struct Case {
    const char* what;
    std::function<void()> before, after;  // the next frame's, after two frames of Quad(50) | Quad(100)
    bool putBack;
  } cases[] = {
      {"nothing", [this] { Quad(50, texture); }, [this] { Quad(100, texture); }, true},
      {"a quad after the mark", [this] { Quad(50, texture); }, [this] { Quad(120, other); }, true},
      {"a quad before the mark moved", [this] { Quad(60, texture); }, [this] { Quad(100, texture); }, false},
      {"another texture before the mark", [this] { Quad(50, other); }, [this] { Quad(100, texture); }, false},
      {"the pixels of its texture",
       [this] {
         texture->MarkChanged();
         Quad(50, texture);
       },
       [this] { Quad(100, texture); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A frame starts from the state the last one left: the third of three frames alike keeps it.
    for (int frame = 0; frame < 3; ++frame) MarkedFrame([&] { Quad(50, texture); }, [&] { Quad(100, texture); });
    const uint32_t putBack = device->putBack;
    const size_t drawsBefore = device->draws.size();
    MarkedFrame(c.before, c.after);
    EXPECT_EQ(device->putBack, putBack + (c.putBack ? 1u : 0u));
    EXPECT_EQ(recorder->PicturesPutBack(), device->putBack);
    // Put back, only the quad after the mark is drawn, with the states the frame set before it.
    ASSERT_EQ(device->draws.size(), drawsBefore + (c.putBack ? 1u : 2u));
    if (c.putBack) {
      EXPECT_NE(device->draws.back().textures[0], nullptr);
    }
  }
}

// The picture holds the colour and the depth inside the area the frame's depth clears covered: a
// draw that may write depth anywhere else (or before any depth clear), and a frame that did not clear
// the whole picture first (it draws over what was there), keep nothing.
TEST_F(FrameRecorderTest, APictureIsKeptWithTheDepthItsClearsCoveredAndNeverWithDepthWrittenElsewhere) {
  const Viewport box{20, 10, 200, 150, 0.0f, 1.0f}, whole{0, 0, kWidth, kHeight, 0.0f, 1.0f};
  const auto depthFrame = [&](bool clearDepth, const Viewport& drawIn) {
    MarkedFrame(
        [&] {
          recorder->SetViewport(box);
          if (clearDepth) recorder->Clear(clear_flags::kZBuffer, 0, 1.0f, 0);
          recorder->SetViewport(drawIn);
          recorder->SetRenderState(RenderState::kZEnable, 1);
          Quad(50, texture);
          graphics.FlushQuadBatch();
          recorder->SetRenderState(RenderState::kZEnable, 0);
          recorder->SetViewport(whole);
        },
        [] {});
  };
  for (int frame = 0; frame < 3; ++frame) depthFrame(false, box);
  for (int frame = 0; frame < 3; ++frame) depthFrame(true, whole);
  for (int frame = 0; frame < 3; ++frame) {
    recorder->ShowEveryFrame(true);
    graphics.BeginScene();
    Quad(50, texture);
    graphics.MarkPicture();
    graphics.EndScene();
    graphics.Present();
  }
  EXPECT_EQ(device->kept, 0u);
  for (int frame = 0; frame < 4; ++frame) depthFrame(true, box);
  EXPECT_EQ(device->kept, 1u);
  EXPECT_GE(device->putBack, 1u);
  EXPECT_EQ(device->keptDepth, box);
  EXPECT_EQ(device->putBackDepth, box);
}

// A device that cannot keep the picture is asked once, not on every resting frame, until a reset.
TEST_F(FrameRecorderTest, ADeviceThatCannotKeepThePictureIsNotAskedAgainUntilAReset) {
  device->refuse = true;
  for (int frame = 0; frame < 5; ++frame) MarkedFrame([&] { Quad(50, texture); }, [] {});
  EXPECT_EQ(device->kept, 1u);
  EXPECT_EQ(device->putBack, 0u);
  device->refuse = false;
  recorder->Reset(PresentParams{});
  for (int frame = 0; frame < 4; ++frame) MarkedFrame([&] { Quad(50, texture); }, [] {});
  EXPECT_EQ(device->kept, 2u);
  EXPECT_GE(device->putBack, 1u);
}

// The commands of a frame that draws from a vertex buffer written in an earlier frame look alike
// whatever that buffer holds: the content's version in each draw tells them apart.
TEST_F(FrameRecorderTest, AVertexBufferWrittenSinceThePictureWasKeptDrawsItAgain) {
  std::unique_ptr<VertexBuffer> buffer = recorder->CreateVertexBuffer(96);
  const auto frame = [&](std::optional<uint8_t> fill) {
    recorder->ShowEveryFrame(true);
    recorder->BeginScene();
    recorder->Clear(clear_flags::kTarget, 0, 1.0f, 0);
    recorder->SetRenderState(RenderState::kZEnable, 0);
    if (fill) {
      uint8_t* bytes = buffer->Lock(0, 96, 0);
      std::fill(bytes, bytes + 96, *fill);
      buffer->Unlock();
    }
    recorder->SetStreamSource(buffer.get(), 0, 32);
    recorder->DrawPrimitive(PrimitiveType::kTriangleList, 0, 1);
    recorder->MarkPicture();
    recorder->EndScene();
    recorder->Present();
  };
  frame(1);
  frame(1);  // the same bytes again: the same commands
  frame({});
  frame({});
  EXPECT_EQ(device->kept, 1u);
  frame({});
  EXPECT_EQ(device->putBack, 1u);
  frame(2);
  frame({});  // the same commands as the kept frame's, over other bytes
  EXPECT_EQ(device->putBack, 1u);
  frame({});  // kept again
  frame({});
  EXPECT_EQ(device->putBack, 2u);
}

}  // namespace frame_recorder_test
