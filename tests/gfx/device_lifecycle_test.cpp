// Device creation retries, reset, the camera and the switch between 3D and flat drawing.
#include "graphics_fixture.h"

namespace device_lifecycle_test {

// What one call of the device factory was asked for; the defaulted comparison lets a whole attempt
// be checked at once.
struct Attempt {
  uint32_t adapter, width, height;
  bool hardwareVertex;
  bool operator==(const Attempt&) const = default;
};

// The factory always returns null, so CreateDevice makes both of its attempts and then fails. Only
// one thing is given up for the second attempt: another adapter goes back to adapter 0, else a
// large size drops to 1024 x 768, else hardware vertex processing is switched off.
TEST(DeviceCreation, SecondAttemptFallsBackInOrder) {
  struct Case {
    uint32_t adapter, width;
    Attempt second;
  };
  // The first case has both adapter 1 and width 1600, yet keeps its size: the adapter comes first.
  // The last keeps 800 x 1200 and loses only hardware vertices.
  const Case cases[] = {{1, 1600, {0, 1600, 1200, true}}, {0, 1600, {0, 1024, 768, true}}, {0, 800, {0, 800, 1200, false}}};
  for (const Case& c : cases) {
    CGraphics graphics;
    std::vector<Attempt> attempts;
    graphics.SetDeviceFactory([&](const PresentParams& p, uint32_t adapter, bool hw) -> std::unique_ptr<RenderDevice> {
      attempts.push_back({adapter, p.width, p.height, hw});
      return nullptr;
    });
    graphics.adapter = c.adapter;
    graphics.present.width = c.width;
    graphics.present.height = 1200;
    App().SetFlag(settings_bits::kUseHWVertex, true);
    EXPECT_EQ(graphics.CreateDevice(), kResultFail);
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[1], c.second) << c.adapter << " " << c.width;
    // App() is shared state, so the flag set for this case is cleared before the next.
    App() = CApp{};
  }
}

using DeviceLifecycle = GraphicsFixture;

// The pushes and the translation leave a stack that is plainly not new, so depth 1 and an identity
// top show that the reset made a fresh one.
TEST_F(DeviceLifecycle, ResetRemakesResourcesAndDoesNotKeepTheOldMatrixStack) {
  graphics.Matrices().Push();
  graphics.Matrices().Push();
  graphics.Matrices().TranslateLocal(1, 2, 3);
  Rect(0, 0, 1, 1, MakeTexture(4, 4));
  ASSERT_EQ(graphics.ResetDevice(), kResultOk);
  EXPECT_EQ(device->resets, 1u);
  EXPECT_EQ(graphics.Matrices().Depth(), 1u);
  EXPECT_EQ(graphics.Matrices().Top(), glm::mat4(1.0f));
  EXPECT_EQ(device->BoundTexture(0), nullptr);
  Rect(0, 0, 1, 1, MakeTexture(4, 4));  // the batches work again
  graphics.EndScene();
  EXPECT_EQ(device->draws.size(), 1u);  // the quad queued before the reset was dropped with the buffers
}

// The first reset fails and the second succeeds, and both are counted. With two failures in a row
// there is no third try.
TEST_F(DeviceLifecycle, ResetRetriesOnceThenReportsFailure) {
  device->failResets = 1;
  EXPECT_EQ(graphics.ResetDevice(), kResultOk);
  EXPECT_EQ(device->resets, 2u);
  device->failResets = 2;
  EXPECT_EQ(graphics.ResetDevice(), kResultFail);
}

// The queued quad is drawn by the call itself, without EndScene. The fifth argument chooses what
// is cleared: false clears colour and depth, true only depth, which keeps the picture already
// drawn.
TEST_F(DeviceLifecycle, ClearAndSetCameraFlushesThenClearsDepthAndTarget) {
  Rect(0, 0, 1, 1);
  ASSERT_EQ(graphics.ClearAndSetCamera(10, 20, 30, 0.5f, false, 0xFF102030u), kResultOk);
  ASSERT_EQ(device->draws.size(), 1u);
  ASSERT_EQ(device->clears.size(), 1u);
  EXPECT_EQ(device->clears[0].flags, clear_flags::kTarget | clear_flags::kZBuffer);
  EXPECT_EQ(device->clears[0].colour, 0xFF102030u);
  graphics.ClearAndSetCamera(0, 0, 0, 0, true, 0);
  EXPECT_EQ(device->clears[1].flags, clear_flags::kZBuffer);
  EXPECT_EQ(device->Transform(TransformState::kWorld), graphics.Matrices().Top());
}

// With no texture bound, stage 0 selects one argument; the sprite's texture turns that into a
// modulate that outlasts End2D. Depth testing is off between Begin2D and End2D and on again
// afterwards.
TEST_F(DeviceLifecycle, Begin2DSetsTheStageForTheBoundTexture) {
  const BatchTexture texture = MakeTexture(4, 4);
  graphics.Begin2D();
  EXPECT_EQ(device->StageStateValue(0, TextureStageState::kColorOp), stage_op::kSelectArg1);
  graphics.AddSprite(texture, {{{0, 0}, {1, 1}, {0, 1}, {1, 0}}}, 0.0f, false, false, 0xFFFFFFFFu, nullptr, 3, nullptr, {});
  graphics.End2D();
  EXPECT_EQ(device->StageStateValue(0, TextureStageState::kColorOp), stage_op::kModulate)
      << "the texture still bound keeps its set-up through the base block";
  EXPECT_EQ(device->StageStateValue(0, TextureStageState::kColorArg1), stage_arg::kTexture);
  EXPECT_EQ(device->RenderStateValue(RenderState::kZEnable), 1u);
  graphics.Begin2D();
  EXPECT_EQ(device->StageStateValue(0, TextureStageState::kColorArg2), stage_arg::kDiffuse);
  EXPECT_EQ(device->RenderStateValue(RenderState::kZEnable), 0u);
}

}  // namespace device_lifecycle_test
