// Sprites kept on the device draw the very picture the sprite batch draws from the same sprites
// (overlapping, blended, mirrored, in their order), frame after frame as they change: an edited
// sprite sends only its own bytes, a still frame sends none, and a run that grows or shrinks
// draws what it holds now. Real OpenGL (Mesa's llvmpipe, offscreen).
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "gfx/device_matrix.h"
#include "gfx/gl_render_device.h"
#include "gfx/graphics.h"
#include "gfx/retained_sprites.h"
#include "platform/app_settings.h"

namespace retained_sprites_pixels_test {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kFilter = 3;

struct TestSprite {
  QuadCorners corners;
  bool flipU = false, flipV = false;
  uint32_t colour = 0xFFFFFFFFu;
  platform::Rect source{};
};

// 8 by 8 texels: four cells of 4 by 4 with a clear edge round a half-clear middle in each, so
// overlapping sprites blend.
DeviceTexturePtr Sheet() {
  TextureLevel level{8, 8, std::vector<uint8_t>(256)};
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 8; ++x) {
      const bool edge = x % 4 == 0 || y % 4 == 0;
      const uint32_t rgb = 0x30u * (1 + x / 4) << 16 | 0x50u * (1 + y / 4) << 8 | (x * 31 + y * 17) % 256;
      level.Pixels()[y * 8 + x] = (edge ? 0u : x % 2 == 0 ? 0xFF000000u : 0x80000000u) | rgb;
    }
  std::vector<TextureLevel> levels;
  levels.push_back(std::move(level));
  return std::make_shared<DeviceTexture>(SurfaceDesc{TextureFormat::kA8R8G8B8, 8, 8}, std::move(levels));
}

// A grid of overlapping sprites, each a little bigger than its step, from the four cells in turn.
std::vector<TestSprite> Sprites(int columns, int rows) {
  std::vector<TestSprite> sprites;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const float left = -6.0f + column * 1.3f, bottom = -4.0f + row * 1.1f;
      const int cell = (row + column) % 4;
      TestSprite sprite;
      sprite.corners = {{{left, bottom + 1.8f}, {left + 1.8f, bottom}, {left, bottom}, {left + 1.8f, bottom + 1.8f}}};
      sprite.flipU = column % 3 == 0;
      sprite.flipV = row % 2 == 1;
      sprite.colour = 0xFF000000u | static_cast<uint32_t>(0x80 + column * 9) << 16 | 0xC0u << 8 | (0x60 + row * 11);
      sprite.source = {cell % 2 * 4, cell / 2 * 4, cell % 2 * 4 + 4, cell / 2 * 4 + 4};
      sprites.push_back(sprite);
    }
  return sprites;
}

class RetainedSpritePixels : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    App() = CApp{};
    platform::WindowSpec spec;
    spec.title = "retained";
    spec.width = kWidth;
    spec.height = kHeight;
    spec.fullscreen = false;
    ASSERT_TRUE(window_.Create(spec)) << "the offscreen video driver is missing";
    PresentParams params;
    params.width = kWidth;
    params.height = kHeight;
    params.windowed = true;
    params.autoDepthStencil = true;
    params.depthFormat = DepthFormat::kD24S8;
    auto device = CreateGlRenderDevice(window_, params);
    ASSERT_NE(device, nullptr) << "no OpenGL 3.3 context";
    gl_ = device.get();
    ASSERT_EQ(graphics_.AttachDevice(std::move(device)), kResultOk);
  }
  void TearDown() override {
    layer_.Release();
    graphics_.Shutdown();
    window_.Destroy();
  }

  // One frame of the sprites, through the sprite batch or the retained layer; its pixels.
  std::vector<uint32_t> Frame(const std::vector<TestSprite>& sprites, bool retained) {
    graphics_.BeginScene();
    graphics_.Clear();
    gl_->SetTransform(
        TransformState::kProjection,
        MatrixPerspectiveFovLH(glm::half_pi<float>(), static_cast<float>(kWidth) / kHeight, 1.0f, 100.0f));
    gl_->SetTransform(TransformState::kView, glm::mat4(1.0f));
    graphics_.ClearAndSetCamera(0, 0, 6, 0, false, 0xFF203040u);
    graphics_.Begin2D();
    if (retained) layer_.Begin(sheet_);
    for (const TestSprite& s : sprites) {
      if (retained)
        layer_.Add(s.corners, s.flipU, s.flipV, s.colour, &s.source);
      else
        graphics_.AddSprite(sheet_, s.corners, 0.0f, s.flipU, s.flipV, s.colour, &s.source, kFilter, nullptr, {});
    }
    if (retained) graphics_.DrawRetainedSprites(layer_, kFilter);
    graphics_.End2D();
    graphics_.EndScene();
    std::vector<uint32_t> pixels = gl_->ReadBackBuffer();
    graphics_.Present();
    return pixels;
  }

  platform::MainWindow window_;
  RenderDevice* gl_ = nullptr;
  CGraphics graphics_;
  DeviceTexturePtr texture_ = Sheet();
  BatchTexture sheet_{texture_.get(), 8, 8, 1.0f, true};
  RetainedSprites layer_;
};

TEST_F(RetainedSpritePixels, DrawTheSpriteBatchsPictureAsTheSpritesChange) {
  // More sprites than one batch holds, so the batch draws them in several calls.
  std::vector<TestSprite> sprites = Sprites(12, 9);
  const std::vector<uint32_t> batch = Frame(sprites, false);
  ASSERT_EQ(batch.size(), static_cast<size_t>(kWidth) * kHeight);
  size_t lit = 0;
  for (const uint32_t p : batch) lit += (p & 0xFFFFFFu) != 0x203040u;
  ASSERT_GT(lit, batch.size() / 4) << "the sprites cover much of the frame";
  EXPECT_EQ(Frame(sprites, true), batch);
  EXPECT_EQ(layer_.LastSentBytes(), sprites.size() * 6 * CGraphics::kSpriteStride) << "first: every byte";

  EXPECT_EQ(Frame(sprites, true), batch);
  EXPECT_EQ(layer_.LastSentBytes(), 0u) << "a still frame sends nothing";

  // One sprite in the middle changes colour and cell: only its own vertices go again.
  TestSprite& edited = sprites[50];
  edited.colour = 0xFF10F010u;
  edited.source = {4, 4, 8, 8};
  const std::vector<uint32_t> editedBatch = Frame(sprites, false);
  EXPECT_NE(editedBatch, batch);
  EXPECT_EQ(Frame(sprites, true), editedBatch);
  EXPECT_GT(layer_.LastSentBytes(), 0u);
  EXPECT_LE(layer_.LastSentBytes(), 6 * CGraphics::kSpriteStride);

  // Fewer sprites (the view narrowed), then more again.
  for (const auto& [columns, rows] : {std::pair{7, 5}, std::pair{14, 10}}) {
    const std::vector<TestSprite> resized = Sprites(columns, rows);
    EXPECT_EQ(Frame(resized, true), Frame(resized, false)) << columns << " by " << rows;
  }
}

}  // namespace retained_sprites_pixels_test
