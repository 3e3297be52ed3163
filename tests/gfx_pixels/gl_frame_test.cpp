// One real frame on OpenGL (Mesa's llvmpipe, offscreen): rectangles land exactly on their pixels,
// textures and sprites draw where the device's conventions put them, clip rectangles clip.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <glm/gtc/constants.hpp>

#include "platform/app_settings.h"
#include "gui/platform_object.h"
#include "gfx/device_matrix.h"
#include "gfx/gl_render_device.h"
#include "gfx/graphics.h"

namespace gl_frame_test {

constexpr int kWidth = 320, kHeight = 240;

void WritePng(const char* path, const std::vector<uint32_t>& pixels, int width, int height) {
  FILE* file = std::fopen(path, "wb");
  // A failed open is passed over quietly: the picture is for looking at, and no check depends on
  // it.
  if (!file) return;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    // Eight bits each of red, green and blue without alpha, so a row takes three bytes a pixel.
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
        // Pixels are packed as 0xAARRGGBB, while PNG wants the bytes in the order red, green,
        // blue.
        row[x * 3] = (p >> 16) & 0xFF;
        row[x * 3 + 1] = (p >> 8) & 0xFF;
        row[x * 3 + 2] = p & 0xFF;
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

DeviceTexturePtr RedYellowTexture() {
  // 4 by 4: the left two columns red, the right two yellow.
  TextureLevel level{4, 4, std::vector<uint8_t>(64)};
  // The remainder i % 4 is the column, so pixels 0 and 1 of each row are red, 2 and 3 yellow.
  for (uint32_t i = 0; i < 16; ++i) level.Pixels()[i] = (i % 4) < 2 ? 0xFFFF0000u : 0xFFFFFF00u;
  std::vector<TextureLevel> levels;
  levels.push_back(std::move(level));
  return std::make_shared<DeviceTexture>(SurfaceDesc{TextureFormat::kA8R8G8B8, 4, 4}, std::move(levels));
}

TEST(GlFrame, ShapesTexturesSpritesAndClipsLandOnTheirPixels) {
  // SDL picks its video driver when video starts, so this has to come before the window is
  // created.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  App() = CApp{};
  platform::MainWindow window;
  platform::WindowSpec spec;
  spec.title = "pixels";
  spec.width = kWidth;
  spec.height = kHeight;
  spec.fullscreen = false;
  ASSERT_TRUE(window.Create(spec)) << "the offscreen video driver is missing";
  PresentParams params;
  params.width = kWidth;
  params.height = kHeight;
  params.windowed = true;
  params.autoDepthStencil = true;
  params.depthFormat = DepthFormat::kD24S8;
  auto device = CreateGlRenderDevice(window, params);
  ASSERT_NE(device, nullptr) << "no OpenGL 3.3 context";
  // Stays usable after the move below, for setting transforms and reading pixels, as long as
  // graphics holds the device.
  RenderDevice* gl = device.get();
  {
    // Lives in an inner block so that it and its device are gone before the window they draw to is
    // destroyed.
    CGraphics graphics;
    ASSERT_EQ(graphics.AttachDevice(std::move(device)), kResultOk);
    ASSERT_EQ(graphics.backBufferWidth, static_cast<uint32_t>(kWidth));
    DeviceTexturePtr texture = RedYellowTexture();
    // The view holds a plain pointer, so the shared texture above must stay alive until the
    // drawing is done.
    const BatchTexture view{texture.get(), 4, 4, 1.0f, true};

    graphics.BeginScene();
    graphics.Clear();
    // The positive width of 2 puts the white frame outside the fill: the fill covers x 20 to 99,
    // and the frame reaches from 18 to 101.
    ASSERT_EQ(graphics.DrawFrameRect({20, 20, 100, 80}, false, 0xFF0000FFu, 2, 0xFFFFFFFFu, 0), kResultOk);
    graphics.DrawRectQuad({120, 20, 160, 60}, 0xFF00FF00u);
    // Four texels stretch over 40 pixels, so red covers x 180 to 199 and yellow 200 to 219; the
    // probes stay clear of the seam.
    const platform::Rect destination{180, 20, 220, 60};
    graphics.DrawTexture(&destination, view, nullptr, 0, 0xFFFFFFFFu);
    // The quad is larger than the clip rectangle on all sides, so each of its visible edges is
    // made by clipping.
    ASSERT_EQ(graphics.SetClipRect({240, 100, 260, 120}), kResultOk);
    graphics.DrawRectQuad({230, 90, 300, 130}, 0xFF00FFFFu);
    // Sends the screen shapes before the transforms and camera change for the world-space sprite.
    graphics.FlushAll();

    // With a 90 degree view, a camera 10 units away sees 10 units up and down, so 240 / 20 = 12
    // pixels a unit. The sprite of -2 to 2 therefore covers x 136 to 184 and y 96 to 144 around
    // the centre.
    gl->SetTransform(TransformState::kProjection,
                     MatrixPerspectiveFovLH(glm::half_pi<float>(), static_cast<float>(kWidth) / kHeight, 1.0f, 100.0f));
    gl->SetTransform(TransformState::kView, glm::mat4(1.0f));
    // The colours drawn so far survive this call, since the probes still expect the earlier
    // shapes. The clip rectangle must not survive it into the sprite's drawing, because the sprite
    // lies wholly outside it.
    ASSERT_EQ(graphics.ClearAndSetCamera(0, 0, 10, 0, true, 0), kResultOk);
    graphics.Begin2D();
    graphics.AddSprite(BatchTexture{}, {{{-2, 2}, {2, -2}, {-2, -2}, {2, 2}}}, 0.0f, false, false, 0xFFFF00FFu, nullptr, 0,
                       nullptr, BatchTexture{});
    graphics.End2D();
    graphics.EndScene();

    const std::vector<uint32_t> pixels = gl->ReadBackBuffer();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight);
    WritePng("/tmp/vt_gl_frame.png", pixels, kWidth, kHeight);
    struct Probe {
      int x, y;
      uint32_t rgb;
    };
    // Edges are half-open: a quad from 120 to 160 lights pixel 159 but not 160. Probes on both
    // sides of an edge catch a shift of even one pixel.
    const Probe probes[] = {
        {60, 50, 0x0000FF},  {20, 20, 0x0000FF},  {99, 79, 0x0000FF},                        // fill, exact corners
        {19, 50, 0xFFFFFF},  {18, 18, 0xFFFFFF},  {101, 81, 0xFFFFFF}, {17, 50, 0x000000},  // frame outside
        {120, 20, 0x00FF00}, {159, 59, 0x00FF00}, {119, 40, 0x000000}, {160, 40, 0x000000},
        {140, 60, 0x000000}, {140, 19, 0x000000},                                           // quad edges exact
        {185, 30, 0xFF0000}, {205, 40, 0xFFFF00},                                           // texture halves
        {250, 110, 0x00FFFF}, {239, 110, 0x000000}, {260, 110, 0x000000}, {250, 99, 0x000000},  // clipped
        {160, 120, 0xFF00FF}, {160, 100, 0xFF00FF}, {160, 90, 0x000000}, {130, 120, 0x000000},  // sprite
    };
    for (const Probe& p : probes)
      EXPECT_EQ(pixels[static_cast<size_t>(p.y) * kWidth + p.x] & 0xFFFFFFu, p.rgb) << "at " << p.x << "," << p.y;
    // Releases the device while the window and its OpenGL context still exist.
    graphics.Shutdown();
  }
  window.Destroy();
}

}  // namespace gl_frame_test
