// Text in the generated body font drawn on real OpenGL and read back: the glyphs show inside the
// text's box, blended (not as solid cells), and nothing lands outside it.
#include <gtest/gtest.h>

#include "platform/app_settings.h"
#include "gui/platform_object.h"
#include "app/subsystem_shell_services.h"
#include "gfx/font.h"
#include "gfx/graphics.h"
#include "shell_support/offscreen_gl.h"
#include "support/scoped_current_folder.h"

namespace font_pixels_test {

constexpr int kWidth = 320, kHeight = 120;

// Every colour channel must exceed 160, so the dim, partly blended rims of letters do not count;
// alpha is ignored.
bool Bright(uint32_t argb) { return ((argb >> 16) & 0xFF) > 160 && ((argb >> 8) & 0xFF) > 160 && (argb & 0xFF) > 160; }

TEST(FontPixels, TextInTheBodyFontShowsInsideItsBoxAndNowhereElse) {
  // Settings are global, so they are reset to keep values from earlier tests out of this one.
  App() = CApp{};
  OffscreenGl gl(kWidth, kHeight);
  std::unique_ptr<RenderDevice> owned = gl.TakeDevice();
  ASSERT_NE(owned, nullptr) << "no offscreen OpenGL context";
  // Kept for reading the pixels back, because ownership moves to graphics below.
  RenderDevice* device = owned.get();
  CGraphics& graphics = Graphics();
  ASSERT_EQ(graphics.AttachDevice(std::move(owned)), kResultOk);
  Platform().clientRect = {0, 0, kWidth, kHeight};
  {
    // The folder change lasts only for this block, long enough for the fonts to be found by
    // relative path.
    ScopedCurrentFolder content(VT_SOURCE_CONTENT_DIR);
    SubsystemShellServices().LoadFonts();
  }
  ASSERT_NE(Platform().fonts[0], nullptr);
  CFont& font = *Platform().fonts[0];
  ASSERT_NE(font.texture, nullptr);

  const char* text = "Hello, World";
  int width = 0, height = 0;
  ASSERT_EQ(font.MeasureText(text, &width, &height), kResultOk);
  // The measured size gives the box that the pixels are judged against. The rectangle passed to
  // DrawText is set independently of it, so text straying past its measured size would be counted
  // as lit outside.
  const platform::Rect box{40, 30, 40 + width, 30 + height};
  platform::Rect rect{40, 30, 300, 100};
  graphics.BeginScene();
  graphics.Clear();
  EXPECT_EQ(font.DrawText(text, &rect, 0, 0xFFFFFFFFu, -1), height);
  graphics.EndScene();
  const std::vector<uint32_t> pixels = device->ReadBackBuffer();
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight);

  int inside = 0, brightInside = 0, litOutside = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * kWidth + x];
      if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) {
        ++inside;
        brightInside += Bright(p);
      } else if ((p & 0xFFFFFFu) != 0) {
        ++litOutside;
      }
    }
  }
  EXPECT_GT(brightInside, 40) << "the letters show";
  // Solid cells would make nearly the whole box bright, whereas letters cover well under half of
  // it.
  EXPECT_LT(brightInside, inside / 2) << "glyph cells are blended, not filled";
  EXPECT_EQ(litOutside, 0);
  // Graphics is shared and outlives this test, so the device is given up here while its OpenGL
  // context still exists.
  graphics.Shutdown();
}

}  // namespace font_pixels_test
